// The texts of the reminder notification the game leaves with the device. Same language order as
// every list of the table.
#include "game/lang/all_languages.h"

namespace AllLanguages {

const LangText notifiContent = {
    "You are the best! Hurry back and set a new record!",
    "Ты лучший! Скорее возвращайся и установи новый рекорд!",
    "Vous êtes le meilleur ! Revenez vite battre un nouveau record !",
    "Du bist der Beste! Komm schnell zurück und stell einen neuen Rekord auf!",
    "¡Eres el mejor! ¡Vuelve pronto y bate un nuevo récord!",
    "É o melhor! Volte depressa e bata um novo recorde!",
    "أنت الأفضل! عُد بسرعة وحقّق رقمًا قياسيًا جديدًا!",
    "あなたは最高！早く戻って新記録を打ち立てよう！",
    "당신이 최고예요! 어서 돌아와서 새 기록을 세우세요!",
    "你是最棒的！快回来创造新纪录吧！",
    "Bạn là số một! Mau quay lại và lập kỷ lục mới nào!",
};

const LangText& notifiTitle() {
  // Built on first use, so gameName (another file's) is surely set by then.
  static const LangText title = [] {
    LangText t;
    t.fill(gameName);
    return t;
  }();
  return title;
}

const std::vector<NamedText>& NotifyTexts() {
  static const std::vector<NamedText> texts = {{"notifiContent", &notifiContent}};
  return texts;
}

}  // namespace AllLanguages
