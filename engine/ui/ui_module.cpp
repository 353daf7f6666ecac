/*
 * Drives the interface through a frame: BeginFrame turns input into pointer events and dispatches
 * them, and Render lays out the canvases, gathers their geometry in one draw list and hands it to
 * the renderer. Layout runs again before each dispatched event and each build, so both work on
 * current positions. Without an initialised renderer, events and layout still work. The latest
 * module constructed is the one Current returns.
 */
#include "engine/ui/ui_module.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/glyph_prefill.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_renderer.h"

namespace mz {

namespace {
UiModule* current = nullptr;
}

UiModule::UiModule() : renderer_(std::make_unique<UiRenderer>()) { current = this; }

// The check keeps an older module's destruction from clearing the pointer to a newer one.
UiModule::~UiModule() {
  if (current == this) current = nullptr;
}

UiModule* UiModule::Current() { return current; }

Vector2 UiModule::screenSize() const {
  if (screen_.x > 0 && screen_.y > 0) return screen_;
  if (Input::screenWidth() > 0 && Input::screenHeight() > 0)
    return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
  return {480, 800};
}

void UiModule::InitRenderer(RenderDevice& device) { renderer_->Init(device); }
void UiModule::ShutdownRenderer() { renderer_->Shutdown(); }
bool UiModule::rendererReady() const { return renderer_->ready(); }

void UiModule::Prepare(const SceneObject& root) {
  // Glyphs come first because the atlas pages uploaded at the end have to contain them already;
  // this step needs no renderer.
  PrefillGlyphs(root, screenSize());
  if (!renderer_->ready()) return;
  std::vector<Image*> images;
  root.GetComponentsInChildren(images, true);
  for (Image* i : images)
    if (i->sprite && i->sprite->texture) renderer_->Prepare(*i->sprite->texture);
  std::vector<RawImage*> raws;
  root.GetComponentsInChildren(raws, true);
  for (RawImage* r : raws)
    if (r->texture) renderer_->Prepare(*r->texture);
  GlyphAtlas& atlas = GlyphAtlas::Get();
  for (int p = 0; p < atlas.pageCount(); ++p) renderer_->Prepare(*atlas.page(p));
}

void UiModule::PrepareTexture(UiTexture& texture) { renderer_->Prepare(texture); }

void UiModule::Layout() {
  // Each pass hands the canvases a new number, shared by all canvases of that pass.
  ++stamp_;
  Vector2 s = screenSize();
  for (Canvas* c : Canvas::ActiveRoots()) c->Layout(s, stamp_);
}

void UiModule::DispatchPointer(const PointerEvent& e) {
  // Handlers of an earlier event may have moved, shown or hidden things.
  Layout();
  events_.Dispatch(e);
}

bool UiModule::IsPointerOverUi(Vector2 screen) {
  return events_.Raycast(screen).object != nullptr;
}

void UiModule::PollInput() {
  Vector2 p = Input::mousePosition();
  bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
  if (down) queued_.push_back({0, PointerPhase::kDown, p, {}});
  // A press already carries its position, so no move is added in that frame. lastPointer_ starts
  // at x = -1, so the first position seen without a button held is recorded but queues no move.
  if (!down && !(p == lastPointer_) && (held || wasHeld_ || lastPointer_.x >= 0))
    queued_.push_back({0, PointerPhase::kMove, p, {}});
  if (up) queued_.push_back({0, PointerPhase::kUp, p, {}});
  wasHeld_ = held && !up;
  lastPointer_ = p;
}

void UiModule::BeginFrame() {
  if (readInput) PollInput();
  if (queued_.empty()) return;
  std::vector<PointerEvent> events;
  // Swapping empties the queue before any handler runs, so an event queued by a handler waits for
  // the next frame and cannot disturb this loop.
  events.swap(queued_);
  for (const PointerEvent& e : events) DispatchPointer(e);
}

const UiDrawList& UiModule::BuildDrawList() {
  GlyphAtlas::Get().ReleaseRetired();
  Layout();
  list_.Clear();
  stats_ = {};
  for (Canvas* c : Canvas::ActiveRoots()) {
    c->Draw(list_);
    stats_.nodes += c->nodes().size();
  }
  stats_.vertices = list_.vertices().size();
  stats_.triangles = list_.indices().size() / 3;
  stats_.batches = list_.batches().size();
  return list_;
}

void UiModule::Render() {
  BuildDrawList();
  Vector2 s = screenSize();
  renderer_->Draw(list_, static_cast<int>(s.x), static_cast<int>(s.y));
  // Set after drawing, since BuildDrawList resets all the stats; after a build alone the count
  // stays 0.
  stats_.drawCalls = renderer_->drawCalls();
}

}  // namespace mz
