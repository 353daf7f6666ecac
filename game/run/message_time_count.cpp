/*
 * Builds the resume countdown box and starts counts in it. Build leaves both the box and its digit
 * template hidden; StartCount then shows the box, clears digits left by an earlier count, copies
 * the template and gives the copy its owner and start number. From there the UpdateCountTime on
 * the copy carries the count, so the template itself stays unused and ready for the next pause.
 */
#include "game/run/message_time_count.h"

#include "engine/core/prefab.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/run_ui.h"
#include "game/run/update_count_time.h"

using namespace mz;

void MessageTimeCount::StartCount() {
  SceneObject* self = gameObject();
  self->SetActive(true);
  runui::SetLangText(textStartIn, AllLanguages::playStartIn);
  // The template is itself a child with an UpdateCountTime, so the clean-up below has to spare it,
  // or the next pause would have nothing to copy.
  SceneObject* templ = effectTimeShow.Get();
  if (!templ) return;
  // A countdown left from an earlier pause would count twice.
  for (int i = 0; i < self->childCount(); ++i)
    if (self->GetChild(i)->GetComponent<UpdateCountTime>() && self->GetChild(i) != templ) Destroy(self->GetChild(i));
  SceneObject* number = Instantiate(templ, &self->transform());
  if (!number) return;
  if (auto* rt = number->GetComponent<RectTransform>()) rt->anchoredPosition = {pointShow.x, pointShow.y};
  auto* count = number->GetComponent<UpdateCountTime>();
  if (count) {
    count->parentMe = self;
    // The same number goes to the counter and to the label, so the first digit is right before the
    // first beat.
    count->timeBegin = numberBegin;
    if (Text* t = count->myText.Get()) t->text = std::to_string(numberBegin);
  }
  // Switched on last, once owner, start number and text are in place.
  number->SetActive(true);
}

void MessageTimeCount::Visit(FieldVisitor& v) {
  v("effectTimeShow", effectTimeShow);
  v("pointShow", pointShow);
  v("numberBegin", numberBegin);
  v("textStartIn", textStartIn);
}

MessageTimeCount* MessageTimeCount::Build(Transform* parent) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect("MesCountTime", parent);
  root->Stretch();
  auto* box = root->gameObject()->AddComponent<MessageTimeCount>();
  Image* dim = UiFactory::CreateImage("Background", root->transform(), nullptr, Color(0.04f, 0.05f, 0.16f, 0.3f));
  dim->rectTransform()->Stretch();
  Text* startIn = Label(root->transform(), "TextStartIn", "Start in", 34, Color::white());
  startIn->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 70}, {400, 50});
  Outline(startIn, Color(0, 0, 0, 0.45f), 2);
  box->textStartIn = startIn;

  // The number template: a big outlined digit that pops on every beat.
  Text* digit = Label(root->transform(), "EffectTimeShow", "3", 120, kYellow);
  digit->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -35}, {200, 160});
  digit->horizontalOverflow = HorizontalWrapMode::kOverflow;
  digit->verticalOverflow = VerticalWrapMode::kOverflow;
  Outline(digit, kOrangeDeep, 4);
  auto* count = digit->gameObject()->AddComponent<UpdateCountTime>();
  count->myText = digit;
  // Hidden so that just the copies made by StartCount are seen.
  digit->gameObject()->SetActive(false);
  box->effectTimeShow = digit->gameObject();
  root->gameObject()->SetActive(false);
  return box;
}
