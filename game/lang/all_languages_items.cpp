// The texts of the power-up items on the track: the secret box's multipliers, the barrel's loss and
// the cue of a ride that is not in the game yet.
#include "game/lang/all_languages.h"

namespace AllLanguages {

const LangText playSecretBoxX30 = {
    "Secret box! x30", "Тайник! x30", "Boîte secrète ! x30", "Geheimbox! x30", "¡Caja secreta! x30",
    "Caixa secreta! x30", "صندوق سري! x30", "シークレットボックス！x30", "비밀 상자! x30", "神秘宝箱！x30",
    "Hộp bí mật! x30",
};
const LangText playSecretBoxX50 = {
    "Secret box! x50", "Тайник! x50", "Boîte secrète ! x50", "Geheimbox! x50", "¡Caja secreta! x50",
    "Caixa secreta! x50", "صندوق سري! x50", "シークレットボックス！x50", "비밀 상자! x50", "神秘宝箱！x50",
    "Hộp bí mật! x50",
};
const LangText playSecretBoxX80 = {
    "Secret box! x80", "Тайник! x80", "Boîte secrète ! x80", "Geheimbox! x80", "¡Caja secreta! x80",
    "Caixa secreta! x80", "صندوق سري! x80", "シークレットボックス！x80", "비밀 상자! x80", "神秘宝箱！x80",
    "Hộp bí mật! x80",
};
const LangText playSecretBoxX100 = {
    "Secret box! x100", "Тайник! x100", "Boîte secrète ! x100", "Geheimbox! x100", "¡Caja secreta! x100",
    "Caixa secreta! x100", "صندوق سري! x100", "シークレットボックス！x100", "비밀 상자! x100", "神秘宝箱！x100",
    "Hộp bí mật! x100",
};
const LangText playSecretBoxX150 = {
    "Secret box! x150", "Тайник! x150", "Boîte secrète ! x150", "Geheimbox! x150", "¡Caja secreta! x150",
    "Caixa secreta! x150", "صندوق سري! x150", "シークレットボックス！x150", "비밀 상자! x150", "神秘宝箱！x150",
    "Hộp bí mật! x150",
};
const LangText playDiamondDeduction = {
    "-? diamonds", "-? алмазов", "-? diamants", "-? Diamanten", "-? diamantes", "-? diamantes", "-? ماسة",
    "ダイヤ -?", "다이아 -?", "钻石 -?", "-? kim cương",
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
