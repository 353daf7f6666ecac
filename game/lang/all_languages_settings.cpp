// The texts of the settings dialog and its language list: captions, the on/off and level values,
// the rival source, the two buttons at the bottom. Same language order as every list of the table.
#include "game/lang/all_languages.h"

namespace AllLanguages {

// Supplies the settings dialog with its captions and the words for their values, each as eleven
// translations in a fixed order. Captions are in capitals and values such as menuOn or menuLow are
// not, which keeps the two apart when they stand side by side. Values are shared rather than
// repeated for each setting, so a change to one shows wherever it is used. SettingTexts lists
// captions and values alike by name.
const LangText menuLanguage = {
    "LANGUAGE", "ЯЗЫК", "LANGUE", "SPRACHE", "IDIOMA", "IDIOMA", "اللغة", "言語", "언어", "语言", "NGÔN NGỮ",
};

const LangText menuBGMusic = {
    "BACKGROUND MUSIC", "ФОНОВАЯ МУЗЫКА", "MUSIQUE DE FOND", "HINTERGRUNDMUSIK", "MÚSICA DE FONDO", "MÚSICA DE FUNDO",
    "موسيقى الخلفية", "BGM", "배경 음악", "背景音乐", "NHẠC NỀN",
};

const LangText menuActionSound = {
    "GAME SOUNDS", "ЗВУКИ ИГРЫ", "SONS DU JEU", "SOUNDEFFEKTE", "EFECTOS DE SONIDO", "EFEITOS SONOROS", "أصوات اللعبة",
    "効果音", "효과음", "游戏音效", "ÂM THANH TRÒ CHƠI",
};

// The translations say "level", which calls for a graded value such as menuLow, menuMedium or
// menuHigh, not for on or off.
const LangText menuLevelEffect = {
    "LEVEL OF EFFECTS", "УРОВЕНЬ ЭФФЕКТОВ", "NIVEAU D'EFFETS", "EFFEKTSTUFE", "NIVEL DE EFECTOS", "NÍVEL DE EFEITOS",
    "مستوى المؤثرات", "エフェクト品質", "효과 수준", "特效等级", "MỨC HIỆU ỨNG",
};

const LangText menuSkyEffect = {
    "SKY EFFECTS", "ЭФФЕКТЫ НЕБА", "EFFETS DU CIEL", "HIMMELSEFFEKTE", "EFECTOS DEL CIELO", "EFEITOS DO CÉU",
    "مؤثرات السماء", "空のエフェクト", "하늘 효과", "天空特效", "HIỆU ỨNG BẦU TRỜI",
};

const LangText menuSensitivity = {
    "SENSITIVITY", "ЧУВСТВИТЕЛЬНОСТЬ", "SENSIBILITÉ", "EMPFINDLICHKEIT", "SENSIBILIDAD", "SENSIBILIDADE", "الحساسية",
    "感度", "감도", "灵敏度", "ĐỘ NHẠY",
};

// The spelling of the variable is repeated in its key in SettingTexts. Code that asks for the text
// by name has to use exactly this spelling.
const LangText menuCompititor = {
    "RIVALS", "СОПЕРНИКИ", "RIVAUX", "RIVALEN", "RIVALES", "RIVAIS", "المنافسون", "ライバル", "라이벌", "对手", "ĐỐI THỦ",
};

const LangText menuCurvedWorld = {
    "CURVED WORLD", "ИЗОГНУТЫЙ МИР", "MONDE COURBÉ", "GEBOGENE WELT", "MUNDO CURVO", "MUNDO CURVO", "عالم منحنٍ",
    "曲がる世界", "휘어진 세상", "弯曲世界", "THẾ GIỚI CONG",
};

const LangText menuPrivacyPolicy = {
    "PRIVACY POLICY", "КОНФИДЕНЦИАЛЬНОСТЬ", "CONFIDENTIALITÉ", "DATENSCHUTZ", "PRIVACIDAD", "PRIVACIDADE",
    "سياسة الخصوصية", "プライバシー", "개인정보 보호", "隐私政策", "BẢO MẬT",
};

const LangText menuQuitGame = {
    "QUIT GAME", "ВЫЙТИ ИЗ ИГРЫ", "QUITTER LE JEU", "SPIEL BEENDEN", "SALIR DEL JUEGO", "SAIR DO JOGO",
    "الخروج من اللعبة", "ゲーム終了", "게임 종료", "退出游戏", "THOÁT TRÒ CHƠI",
};

// Spanish answers "Sí" and "No" instead of naming a switch position, so the value reads as a reply
// to the caption: "MÚSICA DE FONDO", "Sí".
const LangText menuOn = {
    "On", "Вкл", "Activé", "An", "Sí", "Ligado", "تشغيل", "オン", "켜기", "开", "Bật",
};

const LangText menuOff = {
    "Off", "Выкл", "Désactivé", "Aus", "No", "Desligado", "إيقاف", "オフ", "끄기", "关", "Tắt",
};

// Where adjectives have gender these values are masculine, to agree with "УРОВЕНЬ" or "NIVEL".
// Japanese and Chinese use the same single character for each step.
const LangText menuLow = {
    "Low", "Низкий", "Bas", "Niedrig", "Bajo", "Baixo", "منخفض", "低", "낮음", "低", "Thấp",
};

const LangText menuMedium = {
    "Medium", "Средний", "Moyen", "Mittel", "Medio", "Médio", "متوسط", "中", "중간", "中", "Vừa",
};

const LangText menuHigh = {
    "High", "Высокий", "Élevé", "Hoch", "Alto", "Alto", "مرتفع", "高", "높음", "高", "Cao",
};

// Singular in English but plural in Russian, French and others, since the value stands for friends
// as a group.
const LangText menuFriend = {
    "Friend", "Друзья", "Amis", "Freunde", "Amigos", "Amigos", "الأصدقاء", "フレンド", "친구", "好友", "Bạn bè",
};

const LangText menuCountry = {
    "Country", "Страна", "Pays", "Land", "País", "País", "البلد", "国", "국가", "国家", "Quốc gia",
};

// Holds all seventeen texts above. The order here does not set the order on screen by itself; each
// entry carries its own name.
const std::vector<NamedText>& SettingTexts() {
  static const std::vector<NamedText> texts = {
      {"menuLanguage", &menuLanguage},       {"menuBGMusic", &menuBGMusic},         {"menuActionSound", &menuActionSound},
      {"menuLevelEffect", &menuLevelEffect}, {"menuSkyEffect", &menuSkyEffect},     {"menuSensitivity", &menuSensitivity},
      {"menuCompititor", &menuCompititor},   {"menuCurvedWorld", &menuCurvedWorld}, {"menuPrivacyPolicy", &menuPrivacyPolicy},
      {"menuQuitGame", &menuQuitGame},       {"menuOn", &menuOn},                   {"menuOff", &menuOff},
      {"menuLow", &menuLow},                 {"menuMedium", &menuMedium},           {"menuHigh", &menuHigh},
      {"menuFriend", &menuFriend},           {"menuCountry", &menuCountry},
  };
  return texts;
}

}  // namespace AllLanguages
