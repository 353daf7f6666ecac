/*
 * Registers the shop's component types, then builds the shop page and two quick-buy boxes and
 * hands their objects to the main page.
 */
#include "game/shop/shop_setup.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "game/run/page_main_game.h"
#include "game/run/run_hooks.h"
#include "game/run/run_ui.h"
#include "game/shop/button_item_buy.h"
#include "game/shop/message_buy_more.h"
#include "game/shop/page_shop_items.h"
#include "game/shop/shop_rows.h"
#include "game/state/modules.h"

void RegisterShopComponents() {
  runui::AddPage<PageShopItems>();
  mz::ComponentRegistry::Add<UpgradesController>();
  mz::ComponentRegistry::Add<ButtonUpgradesItem>();
  mz::ComponentRegistry::Add<BuyItemController>();
  mz::ComponentRegistry::Add<ButtonBuyItem>();
  mz::ComponentRegistry::Add<ButtonDownItem>();
  mz::ComponentRegistry::Add<MessageBuyHoverMore>();
  mz::ComponentRegistry::Add<MessageBuyScoreMore>();
  mz::ComponentRegistry::Add<ButtonItemBuy>();
}

void AddShopToScene(mz::Scene&, PageMainGame& page) {
  // The boxes hang under the page's own transform. The shop page goes under the parent, or under
  // this transform when the page has none.
  mz::Transform* root = &page.gameObject()->transform();
  // The shop page sits beside the main page, which it hides while it is open.
  PageShopItems* shop = PageShopItems::Build(root->parent() ? root->parent() : root);
  page.containShopItem = shop->gameObject();
  Modules::containShopItem = shop->gameObject();

  // The run's boxes, over the in-run layer.
  page.mesBuyHoverMore = MessageBuyHoverMore::Build(root, page)->gameObject();
  // The hook's lambda captures nothing, so it holds no pointer to this page or scene and cannot
  // outlive them by mistake.
  page.mesBuyScoreMore = MessageBuyScoreMore::Build(root, page)->gameObject();
  RunHooks::createButtonItemBuys = [] { ItemBuyButtons::CreateButtonItemBuys(); };
}
