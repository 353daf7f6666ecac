// The texts of the power-up items on the track: the secret box's multipliers (with the multiplication
// sign, which reads the same in every script), the barrel's loss and the cue of a ride that is not in
// the game yet.
#include "game/lang/all_languages.h"

namespace AllLanguages {

// Holds fixed texts for the track's items and lists them by name in ItemTexts. Each multiplier has
// a whole text of its own instead of a slot for the number, so a new wording of the secret box has
// to be made in all five constants. A comma lost between two literals would join them into one
// string and move each later language forward by one place.
const LangText playSecretBoxX30 = {
    "Secret box! ×30", "Тайник! ×30", "Boîte secrète ! ×30", "Geheimbox! ×30", "¡Caja secreta! ×30",
    "Caixa secreta! ×30", "صندوق سري! ×30", "シークレットボックス！×30", "비밀 상자! ×30", "神秘宝箱！×30",
    "Hộp bí mật! ×30",
};
const LangText playSecretBoxX50 = {
    "Secret box! ×50", "Тайник! ×50", "Boîte secrète ! ×50", "Geheimbox! ×50", "¡Caja secreta! ×50",
    "Caixa secreta! ×50", "صندوق سري! ×50", "シークレットボックス！×50", "비밀 상자! ×50", "神秘宝箱！×50",
    "Hộp bí mật! ×50",
};
const LangText playSecretBoxX80 = {
    "Secret box! ×80", "Тайник! ×80", "Boîte secrète ! ×80", "Geheimbox! ×80", "¡Caja secreta! ×80",
    "Caixa secreta! ×80", "صندوق سري! ×80", "シークレットボックス！×80", "비밀 상자! ×80", "神秘宝箱！×80",
    "Hộp bí mật! ×80",
};
const LangText playSecretBoxX100 = {
    "Secret box! ×100", "Тайник! ×100", "Boîte secrète ! ×100", "Geheimbox! ×100", "¡Caja secreta! ×100",
    "Caixa secreta! ×100", "صندوق سري! ×100", "シークレットボックス！×100", "비밀 상자! ×100", "神秘宝箱！×100",
    "Hộp bí mật! ×100",
};
const LangText playSecretBoxX150 = {
    "Secret box! ×150", "Тайник! ×150", "Boîte secrète ! ×150", "Geheimbox! ×150", "¡Caja secreta! ×150",
    "Caixa secreta! ×150", "صندوق سري! ×150", "シークレットボックス！×150", "비밀 상자! ×150", "神秘宝箱！×150",
    "Hộp bí mật! ×150",
};
// The minus sign is part of the text, so the amount put in place of the ? must come without one: 5
// gives "-5 diamonds". The mark comes first in some languages and last in Japanese, Korean and
// Chinese, so it has to be searched for, not taken from a fixed position.
const LangText playDiamondDeduction = {
    "-? diamonds", "-? алмазов", "-? diamants", "-? Diamanten", "-? diamantes", "-? diamantes", "-? ماسة",
    "ダイヤ -?", "다이아몬드 -?", "钻石 -?", "-? kim cương",
};
const LangText playRideComing = {
    "This ride is coming soon!",
    "Этот аттракцион скоро появится!",
    "Ce trajet arrive bientôt !",
    "Diese Fahrt kommt bald!",
    "¡Este viaje llega pronto!",
    "Este passeio chega em breve!",
    "هذه الرحلة قادمة قريبًا!",
    "このライドはもうすぐ登場！",
    "이 탈것은 곧 찾아와요!",
    "此骑乘即将上线！",
    "Chuyến đi này sắp ra mắt!",
};

// A text added above is absent from this list until it gets its own line here, and the compiler
// gives no hint of that.
const std::vector<NamedText>& ItemTexts() {
  static const std::vector<NamedText> all = {
      {"playSecretBoxX30", &playSecretBoxX30},   {"playSecretBoxX50", &playSecretBoxX50},
      {"playSecretBoxX80", &playSecretBoxX80},   {"playSecretBoxX100", &playSecretBoxX100},
      {"playSecretBoxX150", &playSecretBoxX150}, {"playDiamondDeduction", &playDiamondDeduction},
      {"playRideComing", &playRideComing},
  };
  return all;
}

}  // namespace AllLanguages
