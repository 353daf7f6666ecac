// The texts of the collection page: tabs, buttons, and the descriptions of every hero, board,
// jetpack and boat. Names are the same in every language; the facts under them are translated.
#include <utility>

#include "game/lang/all_languages.h"

namespace AllLanguages {

// Holds the short labels of the collection page and builds its longer descriptions from shared
// parts. An Entry pairs one untranslated name with two Fact values; Describe looks these up in
// kFacts and joins the pieces once for each language. Each heroInfo function runs Describe on its
// first call, keeps the list in a local static and hands out a reference to it. The labels leave
// by another way: HeroTexts lists them by name and address, and the built descriptions are not in
// that list.
const LangText heroCharacters = {"HERO", "ГЕРОЙ", "HÉROS", "HELD", "HÉROE", "HERÓI", "البطل", "ヒーロー", "히어로", "英雄", "NHÂN VẬT"};
const LangText heroHoverboard = {"BOARDS", "ДОСКИ", "PLANCHES", "BRETTER", "TABLAS", "PRANCHAS", "الألواح", "ボード", "보드", "滑板", "VÁN"};
const LangText heroJetpack = {"JETPACK", "РАНЕЦ", "RÉACTEUR", "DÜSENPACK", "PROPULSOR", "PROPULSOR", "حقيبة نفاثة", "ジェットパック", "제트팩", "喷气背包", "BA LÔ BAY"};
const LangText heroBoat = {"BOATS", "ЛОДКИ", "BATEAUX", "BOOTE", "BARCOS", "BARCOS", "القوارب", "ボート", "보트", "船", "THUYỀN"};
const LangText heroTrial = {"TRY", "ПРОБА", "ESSAI", "TESTEN", "PROBAR", "TESTAR", "جرّب", "おためし", "체험", "试用", "THỬ"};
const LangText heroSelected = {"SELECTED", "ВЫБРАНО", "CHOISI", "GEWÄHLT", "ELEGIDO", "ESCOLHIDO", "مختار", "選択中", "선택됨", "已选择", "ĐÃ CHỌN"};
const LangText heroUnlocked = {"UNLOCKED", "ОТКРЫТО", "DÉBLOQUÉ", "FREI", "DESBLOQUEADO", "LIBERADO", "مفتوح", "解放済み", "잠금 해제", "已解锁", "ĐÃ MỞ"};
const LangText heroNotEnough = {"NOT ENOUGH", "НЕ ХВАТАЕТ", "PAS ASSEZ", "ZU WENIG", "NO ALCANZA", "INSUFICIENTE", "غير كافٍ", "足りない", "부족해요", "不够", "KHÔNG ĐỦ"};
// The colon belongs to the text because its form differs: French puts a space before it and
// Chinese uses the full-width sign. Code that shows a value after this label must not add a colon
// of its own.
const LangText heroSpeedSkis = {"Speed:", "Скорость:", "Vitesse :", "Tempo:", "Velocidad:", "Velocidade:", "السرعة:", "スピード:", "속도:", "速度：", "Tốc độ:"};
const LangText heroRankComing = {
    "Leaderboards are coming soon!",
    "Таблицы рекордов скоро появятся!",
    "Les classements arrivent bientôt !",
    "Bestenlisten kommen bald!",
    "¡Las clasificaciones llegan pronto!",
    "Os rankings chegam em breve!",
    "لوحات الصدارة قادمة قريبًا!",
    "ランキングはもうすぐ登場！",
    "순위표가 곧 찾아와요!",
    "排行榜即将上线！",
    "Bảng xếp hạng sắp ra mắt!",
};

namespace {

// Holds the bare word, without a colon: Describe adds ": " itself, the same for every language.
const LangText kName = {"Name", "Имя", "Nom", "Name", "Nombre", "Nome", "الاسم", "名前", "이름", "名字", "Tên"};

// The facts a description is made of.
enum Fact {
  // The values count up from 0 and serve as row numbers of kFacts, so kFastTurns is row 0 and
  // kStrongEngine is row 17. kFactCount must stay last: it is then the number of facts, 18, and
  // sizes the table.
  kFastTurns, kRooftops, kTrains, kStrong, kBeat, kQuickFeet, kClassicDeck, kBrightPaint, kSmooth, kGlow,
  kHoverRails, kBigFins, kTwinTanks, kWings, kBroom, kWaves, kLightHull, kStrongEngine, kFactCount
};

// Rows stand in the order of Fact, and nothing checks the match: swapping two rows gives every
// entry that uses them the wrong sentence. One row too many does not compile, but one too few
// does, and leaves the last fact without its text. Rows are shared between lists, for example
// kStrong by heroes and boats, so a new wording must suit each of them.
const LangText kFacts[kFactCount] = {
    {"Fast on the turns", "Быстр на поворотах", "Rapide dans les virages", "Schnell in den Kurven", "Rápido en las curvas",
     "Rápido nas curvas", "سريع في المنعطفات", "カーブに強い", "코너링이 빨라요", "转弯飞快", "Vào cua thật nhanh"},
    {"Loves the rooftops", "Обожает крыши", "Adore les toits", "Liebt die Dächer", "Ama las azoteas", "Ama os telhados",
     "يحب أسطح المباني", "屋根の上が大好き", "지붕 위를 좋아해요", "最爱屋顶", "Mê những mái nhà"},
    {"Never misses a train", "Не пропустит ни одного поезда", "Ne rate aucun train", "Verpasst keinen Zug",
     "Nunca pierde un tren", "Nunca perde um trem", "لا يفوّت أي قطار", "電車は見逃さない", "기차를 놓치지 않아요",
     "从不错过火车", "Không bỏ lỡ chuyến tàu nào"},
    {"Strong and steady", "Сильный и надёжный", "Solide et stable", "Stark und standfest", "Fuerte y firme", "Forte e firme",
     "قوي وثابت", "力強くて安定", "든든하고 튼튼해요", "强壮又稳重", "Khỏe và vững vàng"},
    {"Always on the beat", "Всегда в ритме", "Toujours dans le rythme", "Immer im Takt", "Siempre al ritmo",
     "Sempre no ritmo", "دائمًا على الإيقاع", "いつもノリノリ", "언제나 리듬을 타요", "永远踩着节拍", "Luôn đúng nhịp"},
    {"Quick on the feet", "Лёгок на ногу", "Vif sur ses pieds", "Flink auf den Beinen", "Ágil de pies", "Ágil nos pés",
     "خفيف الحركة", "足さばきが軽い", "발이 빨라요", "脚步轻快", "Đôi chân nhanh nhẹn"},
    {"A classic deck", "Классическая дека", "Un plateau classique", "Ein klassisches Deck", "Una tabla clásica",
     "Um shape clássico", "لوح كلاسيكي", "定番のデッキ", "클래식한 데크", "经典板面", "Mặt ván cổ điển"},
    {"Bright paint", "Яркая краска", "Peinture vive", "Knallige Farbe", "Pintura brillante", "Pintura viva", "طلاء زاهٍ",
     "鮮やかなペイント", "화사한 도색", "亮丽涂装", "Sơn rực rỡ"},
    {"A smooth ride", "Плавный ход", "Une glisse douce", "Ruhiges Gleiten", "Un viaje suave", "Um passeio suave",
     "قيادة سلسة", "なめらかな乗り心地", "부드러운 주행", "行驶平稳", "Lướt êm ái"},
    {"Glows in the dark", "Светится в темноте", "Brille dans le noir", "Leuchtet im Dunkeln", "Brilla en la oscuridad",
     "Brilha no escuro", "يتوهج في الظلام", "暗闇で光る", "어둠 속에서 빛나요", "夜里会发光", "Phát sáng trong bóng tối"},
    {"Hovers over the rails", "Парит над рельсами", "Plane au-dessus des rails", "Schwebt über die Schienen",
     "Flota sobre los rieles", "Flutua sobre os trilhos", "يحوم فوق القضبان", "レールの上を浮かぶ", "레일 위를 떠다녀요",
     "悬浮在铁轨之上", "Bay lướt trên đường ray"},
    {"Big fins", "Большие плавники", "Grands ailerons", "Große Flossen", "Aletas grandes", "Quilhas grandes",
     "زعانف كبيرة", "大きなフィン", "커다란 핀", "大尾翼", "Vây lớn"},
    {"Twin tanks", "Два баллона", "Deux réservoirs", "Zwei Tanks", "Dos tanques", "Dois tanques", "خزانان توأمان",
     "ツインタンク", "트윈 탱크", "双燃料罐", "Hai bình nhiên liệu"},
    {"Wings for long glides", "Крылья для долгого полёта", "Des ailes pour planer", "Flügel zum Gleiten",
     "Alas para planear", "Asas para planar", "أجنحة للتحليق الطويل", "長く滑空できる翼", "멀리 활공하는 날개",
     "长距离滑翔之翼", "Đôi cánh để lượn xa"},
    {"A magic broom", "Волшебная метла", "Un balai magique", "Ein Zauberbesen", "Una escoba mágica", "Uma vassoura mágica",
     "مكنسة سحرية", "魔法のほうき", "마법 빗자루", "魔法扫帚", "Cây chổi thần"},
    {"Rides the waves", "Скользит по волнам", "Surfe sur les vagues", "Reitet die Wellen", "Surca las olas",
     "Desliza nas ondas", "يركب الأمواج", "波に乗る", "파도를 타요", "乘风破浪", "Lướt trên sóng"},
    {"A light hull", "Лёгкий корпус", "Une coque légère", "Ein leichter Rumpf", "Un casco ligero", "Um casco leve",
     "هيكل خفيف", "軽い船体", "가벼운 선체", "轻巧船身", "Thân thuyền nhẹ"},
    {"A strong engine", "Мощный мотор", "Un moteur puissant", "Ein starker Motor", "Un motor potente",
     "Um motor potente", "محرك قوي", "パワフルなエンジン", "강력한 엔진", "强劲引擎", "Động cơ mạnh mẽ"},
};

// One line of the lists below, used only as input while Describe runs; the finished texts keep no
// link to it.
struct Entry {
  // Points to a string literal, so nothing has to be freed. It is copied into the text of each
  // language as it stands.
  const char* name;
  // Their order is the order on the page: a gives the second line of the description and b the
  // third.
  Fact a, b;
};

// "Name: <name>", then the two facts, one a line, in every language.
std::vector<LangText> Describe(std::initializer_list<Entry> entries) {
  std::vector<LangText> out;
  for (const Entry& e : entries) {
    // A new text for each entry, since the move at the end of the loop leaves the old one without
    // dependable contents.
    LangText t;
    for (int i = 0; i < kLanguageCount; ++i) {
      // The count is compared as an int, while the index into the texts is unsigned; the cast
      // keeps the conversion explicit. It cannot go wrong, as i starts at 0 and only grows.
      const auto k = static_cast<size_t>(i);
      // For {"Pip", kTrains, kQuickFeet} and k = 0 this gives "Name: Pip", "Never misses a train"
      // and "Quick on the feet" on three lines. The sum starts with kName[k], a string object,
      // which is what lets the literals and the plain char pointer be added after it. No line
      // break follows the last fact.
      t[k] = kName[k] + ": " + e.name + "\n" + kFacts[e.a][k] + "\n" + kFacts[e.b][k];
    }
    // Hands the finished strings over instead of copying them; t is not read again in this round.
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace

// The list is built on the first call, which the language makes safe across threads, and later
// calls return the same object, so the reference may be kept. Positions follow the entries: Pip is
// 0 and Mira is 6. Describe reads kName and kFacts, so the first call must come after those
// constants are set up, not from another file's static initialisation.
const std::vector<LangText>& heroInfoHero() {
  static const std::vector<LangText> t = Describe({
      {"Pip", kTrains, kQuickFeet},     {"Brick", kStrong, kRooftops},   {"Juno", kBeat, kFastTurns},
      {"Rook", kBeat, kTrains},         {"Tansy", kRooftops, kQuickFeet}, {"Oskar", kStrong, kTrains},
      {"Mira", kFastTurns, kRooftops},
  });
  return t;
}

// Twenty boards, from Sprout at 0 to Nightfox at 19. Two boards may share the same pair of facts,
// as Sprout and Starter do; their texts then differ in the name alone.
const std::vector<LangText>& heroInfoHoverboard() {
  static const std::vector<LangText> t = Describe({
      {"Sprout", kClassicDeck, kSmooth},   {"Comet", kBrightPaint, kFastTurns}, {"Starter", kClassicDeck, kSmooth},
      {"Pepper", kBrightPaint, kBigFins},  {"Drift", kSmooth, kFastTurns},      {"Bolt", kBrightPaint, kFastTurns},
      {"Lagoon", kBigFins, kSmooth},       {"Firefly", kGlow, kBrightPaint},    {"Twister", kFastTurns, kBigFins},
      {"Marble", kClassicDeck, kBrightPaint}, {"Neon Fin", kGlow, kBigFins},    {"Sunset", kBrightPaint, kSmooth},
      {"Rover", kHoverRails, kSmooth},     {"Thunder", kHoverRails, kFastTurns}, {"Glider X", kHoverRails, kGlow},
      {"Crater", kHoverRails, kBigFins},   {"Aurora", kGlow, kSmooth},          {"Ripple", kClassicDeck, kBigFins},
      {"Zest", kBrightPaint, kGlow},       {"Nightfox", kHoverRails, kGlow},
  });
  return t;
}

// Eight jetpacks, from Puffer at 0 to Overdrive at 7. A new one belongs at the end if the
// positions of the others are to stay as they are.
const std::vector<LangText>& heroInfoJetpack() {
  static const std::vector<LangText> t = Describe({
      {"Puffer", kSmooth, kBrightPaint},  {"Booster", kTwinTanks, kStrongEngine}, {"Rocketeer", kTwinTanks, kBrightPaint},
      {"Swallow", kWings, kSmooth},     {"Furnace", kStrongEngine, kGlow},      {"Whisk", kBroom, kSmooth},
      {"Albatross", kWings, kGlow},     {"Overdrive", kTwinTanks, kStrongEngine},
  });
  return t;
}

// Sixteen boats, from Dinghy at 0 to Leviathan at 15. The facts are not tied to one kind of item:
// Tugger takes kStrong, which heroes use too, and Barracuda takes kFastTurns.
const std::vector<LangText>& heroInfoBoat() {
  static const std::vector<LangText> t = Describe({
      {"Dinghy", kLightHull, kWaves},       {"Skipper", kStrongEngine, kWaves},  {"Minnow", kLightHull, kBrightPaint},
      {"Tugger", kStrongEngine, kStrong},   {"Pelican", kWaves, kSmooth},        {"Seabreeze", kLightHull, kSmooth},
      {"Barracuda", kStrongEngine, kFastTurns}, {"Coral", kBrightPaint, kWaves}, {"Harbour Cat", kLightHull, kStrong},
      {"Riptide", kWaves, kFastTurns},      {"Lantern", kGlow, kWaves},          {"Puffin", kLightHull, kBrightPaint},
      {"Stingray", kFastTurns, kStrongEngine}, {"Mariner", kStrong, kSmooth},    {"Splash", kWaves, kBrightPaint},
      {"Leviathan", kStrongEngine, kGlow},
  });
  return t;
}

// Pairs each label with its name as a string. The compiler checks the address but not the spelling
// of the string, so a renamed label needs both changed. The vector holds pointers to the constants
// above and owns no text.
const std::vector<NamedText>& HeroTexts() {
  static const std::vector<NamedText> all = {
      {"heroCharacters", &heroCharacters}, {"heroHoverboard", &heroHoverboard}, {"heroJetpack", &heroJetpack},
      {"heroBoat", &heroBoat},             {"heroTrial", &heroTrial},           {"heroSelected", &heroSelected},
      {"heroUnlocked", &heroUnlocked},     {"heroNotEnough", &heroNotEnough},   {"heroSpeedSkis", &heroSpeedSkis},
      {"heroRankComing", &heroRankComing},
  };
  return all;
}

}  // namespace AllLanguages
