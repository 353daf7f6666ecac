// The texts of the results page, the leaderboards and the leagues. Same language order as every
// list of the table; the words follow game/lang/glossary.cpp.
#include "game/lang/all_languages.h"

namespace AllLanguages {

// Keeps each text of the results, leaderboard and league screens as one constant row in which a
// cell's position decides its language. TopTexts gathers the rows with their keys, so they can be
// walked or looked up by name. Nothing is computed here: correctness rests on the cell order.
const LangText topDoubleCoin = {
    "DOUBLE DIAMONDS", "ДВОЙНЫЕ АЛМАЗЫ", "DIAMANTS DOUBLÉS", "DOPPELTE DIAMANTEN", "DIAMANTES DOBLES",
    "DIAMANTES A DOBRAR", "ماسات مضاعفة", "ダイヤ2倍", "다이아몬드 2배", "钻石翻倍", "NHÂN ĐÔI KIM CƯƠNG",
};

const LangText topTopYourself = {
    "YOU", "ВЫ", "VOUS", "DU", "TÚ", "VOCÊ", "أنت", "あなた", "나", "我", "BẠN",
};

// Spanish and Portuguese share a word, so it stands twice, at indexes 4 and 5. Dropping one as a
// duplicate would move Arabic from 6 to 5 and shift every later language with it.
const LangText topTopFriend = {
    "FRIENDS", "ДРУЗЬЯ", "AMIS", "FREUNDE", "AMIGOS", "AMIGOS", "الأصدقاء", "フレンド", "친구", "好友", "BẠN BÈ",
};

const LangText topTopCountry = {
    "COUNTRY", "СТРАНА", "PAYS", "LAND", "PAÍS", "PAÍS", "البلد", "国内", "국가", "国家", "QUỐC GIA",
};

const LangText topTopWorld = {
    "WORLD", "МИР", "MONDE", "WELT", "MUNDO", "MUNDO", "العالم", "世界", "세계", "世界", "THẾ GIỚI",
};

const LangText topTopDogecoin = {
    "CONTEST", "ТУРНИР", "TOURNOI", "TURNIER", "TORNEO", "TORNEIO", "البطولة", "大会", "대회", "竞赛", "GIẢI ĐẤU",
};

const LangText topLoginFacebook = {
    "Log in to see how your friends run",
    "Войдите, чтобы увидеть результаты друзей",
    "Connectez-vous pour voir vos amis",
    "Melde dich an, um deine Freunde zu sehen",
    "Inicia sesión para ver a tus amigos",
    "Inicie sessão para ver os seus amigos",
    "سجّل الدخول لترى نتائج أصدقائك",
    "ログインして友達の記録を見よう",
    "로그인하고 친구 기록을 확인하세요",
    "登录即可查看好友成绩",
    "Đăng nhập để xem thành tích bạn bè",
};

const LangText topWeek = {
    "Week", "Неделя", "Semaine", "Woche", "Semana", "Semana", "الأسبوع", "週", "주차", "周次", "Tuần",
};

const LangText topTimeLeft = {
    "Time left", "Осталось", "Temps restant", "Restzeit", "Tiempo restante", "Tempo restante", "الوقت المتبقي",
    "残り時間", "남은 시간", "剩余时间", "Thời gian còn lại",
};

// Forms one sentence with topNoteGetEnd, with the amount between them. Translate the halves
// together: English has its verb here, Korean in the end half.
const LangText topNoteGetStart = {
    "The top 3 of the week win", "Тройка лучших недели получает", "Le top 3 de la semaine gagne",
    "Die Top 3 der Woche gewinnen", "El top 3 de la semana gana", "O top 3 da semana ganha", "يربح أفضل 3 هذا الأسبوع",
    "週間トップ3の賞品は", "주간 상위 3명에게", "每周前三名可获得", "Top 3 của tuần nhận",
};

const LangText topNoteGetEnd = {
    "diamonds", "алмазов", "diamants", "Diamanten", "diamantes", "diamantes", "ماسة", "ダイヤ", "다이아몬드 지급",
    "颗钻石", "kim cương",
};

const LangText rankLegendary = {
    "LEGENDARY", "ЛЕГЕНДА", "LÉGENDE", "LEGENDE", "LEYENDA", "LENDA", "أسطوري", "レジェンド", "전설", "传奇", "HUYỀN THOẠI",
};

// The glossary's case-blind diamond pattern matches this English word, so every other cell must
// contain a glossary form: ダイヤモンド does so through ダイヤ.
const LangText rankDiamond = {
    "DIAMOND", "АЛМАЗ", "DIAMANT", "DIAMANT", "DIAMANTE", "DIAMANTE", "ماسي", "ダイヤモンド", "다이아몬드", "钻石",
    "KIM CƯƠNG",
};

const LangText rankGold = {
    "GOLD", "ЗОЛОТО", "OR", "GOLD", "ORO", "OURO", "ذهبي", "ゴールド", "골드", "黄金", "VÀNG",
};

const LangText rankSilver = {
    "SILVER", "СЕРЕБРО", "ARGENT", "SILBER", "PLATA", "PRATA", "فضي", "シルバー", "실버", "白银", "BẠC",
};

const std::vector<NamedText>& TopTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Entries point at the constants above rather than copying them; a new text needs its own
  // entry here.
  static const std::vector<NamedText> texts = {
      {"topDoubleCoin", &topDoubleCoin},     {"topTopYourself", &topTopYourself},
      {"topTopFriend", &topTopFriend},       {"topTopCountry", &topTopCountry},
      {"topTopWorld", &topTopWorld},         {"topTopDogecoin", &topTopDogecoin},
      {"topLoginFacebook", &topLoginFacebook}, {"topWeek", &topWeek},
      {"topTimeLeft", &topTimeLeft},         {"topNoteGetStart", &topNoteGetStart},
      {"topNoteGetEnd", &topNoteGetEnd},     {"rankLegendary", &rankLegendary},
      {"rankDiamond", &rankDiamond},         {"rankGold", &rankGold},
      {"rankSilver", &rankSilver},
  };
  return texts;
}

}  // namespace AllLanguages
