// The texts of the prize pages: the wheel, the scratch card, the mystery box, and the names and
// notes of the six rewards a prize can be. Same language order as every list of the table; the
// words follow game/lang/glossary.cpp.
#include "game/lang/all_languages.h"

namespace AllLanguages {

// Holds the prize wording as constant tables, one string per language, so a page picks the text
// and then the language by index. The order runs English, Russian, French, German, Spanish,
// Portuguese, Arabic, Japanese, Korean, Chinese, Vietnamese, so index 3 of this text is "Tippen
// zum Öffnen!". Eight texts stand alone and are handed out by name through PrizeTexts; the reward
// names and notes are arrays indexed first by reward kind, then by language. Position is the sole
// link between a string and its language, so a translation put in the wrong place shows up under
// another language.
const LangText otherTapOpen = {
    "Tap to open!", "Нажми, чтобы открыть!", "Touchez pour ouvrir !", "Tippen zum Öffnen!", "¡Toca para abrir!",
    "Toque para abrir!", "اضغط للفتح!", "タップして開けよう！", "탭해서 열기!", "点击打开！", "Chạm để mở!",
};

// Two lines in each language: the instruction, then the hint about a longer press in brackets
// after the \n. The label needs room for two lines, and a translation without the break would run
// both parts together.
const LangText otherTapSpin = {
    "Touch to Spin\n(Press longer to spin faster)",
    "Нажми, чтобы крутить\n(держи дольше — быстрее)",
    "Touchez pour tourner\n(appui long : plus vite)",
    "Tippen zum Drehen\n(länger drücken: schneller)",
    "Toca para girar\n(mantén para girar más rápido)",
    "Toque para girar\n(mantenha para girar mais rápido)",
    "المس للتدوير\n(اضغط مطولًا لتدور أسرع)",
    "タッチで回す\n（長押しで速く回る）",
    "터치해서 돌리기\n(길게 누르면 더 빨라요)",
    "点击转动\n（长按转得更快）",
    "Chạm để quay\n(giữ lâu để quay nhanh hơn)",
};

const LangText otherTitleItemCard = {
    "PRIZES", "ПРИЗЫ", "LOTS", "PREISE", "PREMIOS", "PRÉMIOS", "الجوائز", "賞品", "상품", "奖品", "GIẢI THƯỞNG",
};

// Full sentences with a closing stop, unlike the titles in capitals around them. The line asks for
// the scratching and leaves out how much is needed; otherProgressCard gives that figure.
const LangText otherNoteItemCard = {
    "Scratch the card to find out what you win.",
    "Сотрите слой, чтобы узнать свой приз.",
    "Grattez la carte pour découvrir votre lot.",
    "Rubble das Los frei und sieh, was du gewinnst.",
    "Rasca la tarjeta para descubrir tu premio.",
    "Raspe o cartão para descobrir o seu prémio.",
    "اخدش البطاقة لتعرف جائزتك.",
    "カードを削って賞品をチェック。",
    "카드를 긁어서 상품을 확인하세요.",
    "刮开卡片，看看你赢得了什么。",
    "Cào thẻ để xem bạn trúng gì.",
};

const LangText otherTitleCard = {
    "SCRATCH CARD", "СКРЕТЧ-КАРТА", "CARTE À GRATTER", "RUBBELLOS", "RASCA Y GANA", "RASPADINHA", "بطاقة الخدش",
    "スクラッチカード", "스크래치 카드", "刮刮卡", "THẺ CÀO",
};

// The 80 is typed into each of the eleven strings and is not a placeholder, so a change of the
// share to scratch has to be made here eleven times as well as in the code that measures it. The
// percent sign stands single: show the string as plain text, because a printf-style call would
// take the "% t" in "80% to" as the start of a conversion.
const LangText otherProgressCard = {
    "Scratch 80% to reveal the prize", "Сотрите 80%, чтобы открыть приз", "Grattez 80 % pour voir le lot",
    "80 % freirubbeln für den Preis", "Rasca el 80 % para ver el premio", "Raspe 80% para ver o prémio",
    "اخدش 80% لتكشف الجائزة", "80%削ると賞品が出ます", "80%를 긁으면 상품이 보여요", "刮开80%即可揭晓奖品",
    "Cào 80% để lộ giải thưởng",
};

// Names the six reward kinds in the same order as the rows of otherNameItemBonus, from diamonds to
// wheel spins. A new or dropped kind therefore changes this sentence in every language too. It
// also promises that no card is blank, which the draw behind the card has to honour.
const LangText otherDetailsCard = {
    "Every card holds a prize: diamonds, keys, hoverboards, head starts, score boosters or wheel spins.",
    "В каждой карте приз: алмазы, ключи, ховерборды, быстрые старты, усилители очков или вращения колеса.",
    "Chaque carte cache un lot : diamants, clés, hoverboards, départs éclair, boosters de score ou tours de roue.",
    "Jedes Los gewinnt: Diamanten, Schlüssel, Hoverboards, Blitzstarts, Punkte-Booster oder Glücksrad-Drehungen.",
    "Cada tarjeta tiene premio: diamantes, llaves, hoverboards, salidas rápidas, potenciadores o giros de ruleta.",
    "Cada raspadinha tem prémio: diamantes, chaves, hoverboards, arranques rápidos, multiplicadores ou giros da roda.",
    "في كل بطاقة جائزة: ماسات أو مفاتيح أو ألواح طائرة أو انطلاقات سريعة أو معزّزات نقاط أو دورات عجلة.",
    "どのカードにも賞品：ダイヤ、カギ、ホバーボード、ヘッドスタート、スコアブースター、ルーレット。",
    "모든 카드에 상품이 있어요: 다이아몬드, 열쇠, 호버보드, 헤드 스타트, 점수 부스터, 룰렛 돌리기.",
    "每张卡都有奖品：钻石、钥匙、悬浮滑板、冲刺起跑、得分加成或转盘次数。",
    "Thẻ nào cũng có quà: kim cương, chìa khóa, ván trượt bay, khởi đầu nhanh, tăng điểm hoặc lượt quay.",
};

// Kept to a word or two in capitals, as a caption; the Russian and Spanish say "at once" rather
// than "quick".
const LangText otherQuickScratch = {
    "QUICK SCRATCH", "СТЕРЕТЬ СРАЗУ", "GRATTAGE RAPIDE", "SCHNELL RUBBELN", "RASCAR YA", "RASPAR JÁ", "خدش سريع",
    "一気に削る", "한 번에 긁기", "一键刮开", "CÀO NHANH",
};

// Rows by reward kind: diamonds, keys, hoverboards, head starts, score boosters, wheel spins. The
// prize pages put the amount (and "x" for the three items) before the name.
const std::array<LangText, kRewardKinds> otherNameItemBonus = {{
    {"Diamonds", "алмазов", "diamants", "Diamanten", "diamantes", "diamantes", "ماسة", "ダイヤ", "다이아몬드", "钻石",
     "kim cương"},
    {"Keys", "ключей", "clé(s)", "Schlüssel", "llave(s)", "chave(s)", "مفتاح", "カギ", "열쇠", "钥匙", "chìa khóa"},
    {"Hoverboard", "ховерборд", "hoverboard", "Hoverboard", "hoverboard", "hoverboard", "لوح طائر", "ホバーボード",
     "호버보드", "悬浮滑板", "ván trượt bay"},
    {"Head Start", "быстрый старт", "départ éclair", "Blitzstart", "salida rápida", "arranque rápido", "انطلاقة سريعة",
     "ヘッドスタート", "헤드 스타트", "冲刺起跑", "khởi đầu nhanh"},
    {"Score Booster", "усилитель очков", "booster de score", "Punkte-Booster", "potenciador de puntos",
     "multiplicador de pontos", "معزّز النقاط", "スコアブースター", "점수 부스터", "得分加成", "tăng điểm"},
    {"Wheel Spin", "вращение колеса", "tour de roue", "Glücksrad-Drehung", "giro de ruleta", "giro da roda",
     "دورة العجلة", "ルーレット", "룰렛 돌리기", "转盘次数", "lượt quay"},
}};

// Runs parallel to otherNameItemBonus: the same kind index must pick the name and its note. Kind 1
// with language 0 gives "Keys" there and "Keys bring you back into the run after a crash." here.
// The outer double braces are the std::array and the plain array inside it. Too many rows fail to
// compile, but a missing row compiles and leaves the last kind without text, so a larger
// kRewardKinds needs a new row in both arrays, in the same place.
const std::array<LangText, kRewardKinds> otherInfoItemBonus = {{
    {"Spend them in the shop on items and upgrades.",
     "Тратьте их в магазине на предметы и улучшения.",
     "À dépenser en boutique en objets et améliorations.",
     "Gib sie im Shop für Gegenstände und Upgrades aus.",
     "Gástalos en la tienda en objetos y mejoras.",
     "Gaste-os na loja em itens e melhorias.",
     "أنفقها في المتجر على العناصر والترقيات.",
     "ショップでアイテムや強化に使えます。",
     "상점에서 아이템과 업그레이드에 쓰세요.",
     "可在商店购买道具和升级。",
     "Dùng trong cửa hàng để mua vật phẩm và nâng cấp."},
    {"Keys bring you back into the run after a crash.",
     "Ключи возвращают в забег после столкновения.",
     "Les clés vous remettent en course après un accident.",
     "Schlüssel holen dich nach einem Unfall zurück in den Lauf.",
     "Las llaves te devuelven a la carrera tras un choque.",
     "As chaves trazem-no de volta à corrida após um choque.",
     "تعيدك المفاتيح إلى الجري بعد الاصطدام.",
     "カギがあればクラッシュ後もランを続けられます。",
     "열쇠가 있으면 부딪힌 뒤에도 계속 달릴 수 있어요.",
     "钥匙能让你在撞车后继续奔跑。",
     "Chìa khóa giúp bạn chạy tiếp sau khi va chạm."},
    {"Double tap in a run to ride it: it takes one crash for you.",
     "Дважды коснитесь в забеге: ховерборд выдержит одно столкновение.",
     "Touchez deux fois en course : il encaisse un choc à votre place.",
     "Im Lauf doppelt tippen: Es fängt einen Unfall für dich ab.",
     "Toca dos veces en carrera: aguanta un choque por ti.",
     "Toque duas vezes na corrida: aguenta um choque por si.",
     "انقر مرتين أثناء الجري لتركبه: يتحمّل عنك اصطدامًا واحدًا.",
     "ラン中にダブルタップで乗れます。1回のクラッシュを防ぎます。",
     "달리는 중 두 번 탭해서 타세요. 한 번의 충돌을 막아 줘요.",
     "奔跑中双击即可乘上，可替你挡下一次撞击。",
     "Chạm hai lần khi chạy để lướt: đỡ cho bạn một lần va chạm."},
    {"Starts your run with a flight far down the track.",
     "Начните забег с полёта далеко вперёд.",
     "Démarrez votre course par un vol loin sur la voie.",
     "Startet deinen Lauf mit einem weiten Flug über die Strecke.",
     "Empieza la carrera con un vuelo muy lejos en la vía.",
     "Comece a corrida com um voo para bem longe na linha.",
     "تبدأ جولتك بطيران بعيد على المسار.",
     "ランの始めに遠くまでひとっ飛び。",
     "달리기를 시작할 때 멀리까지 날아가요.",
     "开局直接飞出很远。",
     "Bắt đầu lượt chạy bằng một cú bay thật xa."},
    {"Raises your score multiplier at the start of a run.",
     "Повышает множитель очков в начале забега.",
     "Augmente votre multiplicateur de score en début de course.",
     "Erhöht zu Beginn des Laufs deinen Punktemultiplikator.",
     "Sube tu multiplicador de puntos al empezar la carrera.",
     "Aumenta o seu multiplicador de pontos no início da corrida.",
     "يرفع مضاعف نقاطك في بداية الجولة.",
     "ラン開始時にスコア倍率が上がります。",
     "달리기를 시작할 때 점수 배수가 올라가요.",
     "开局提升得分倍数。",
     "Tăng hệ số điểm khi bắt đầu lượt chạy."},
    {"One more turn of the prize wheel.",
     "Ещё одно вращение колеса призов.",
     "Un tour de plus à la roue des lots.",
     "Eine weitere Drehung am Glücksrad.",
     "Un giro más de la ruleta de premios.",
     "Mais um giro da roda de prémios.",
     "دورة إضافية لعجلة الجوائز.",
     "ルーレットをもう1回回せます。",
     "룰렛을 한 번 더 돌릴 수 있어요.",
     "多转一次幸运转盘。",
     "Thêm một lượt quay vòng quay may mắn."},
}};

// Gives access by name to the eight single texts. The two arrays by reward kind are not in the
// list, since an entry points to one LangText and they hold six each; code that walks this list
// does not meet them.
const std::vector<NamedText>& PrizeTexts() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference. Entries store addresses, not copies, and an address is known before the strings are
  // set up, so building the list does not depend on the order in which files are initialised.
  static const std::vector<NamedText> texts = {
      {"otherTapOpen", &otherTapOpen},           {"otherTapSpin", &otherTapSpin},
      {"otherTitleItemCard", &otherTitleItemCard}, {"otherNoteItemCard", &otherNoteItemCard},
      {"otherTitleCard", &otherTitleCard},       {"otherProgressCard", &otherProgressCard},
      {"otherDetailsCard", &otherDetailsCard},   {"otherQuickScratch", &otherQuickScratch},
  };
  return texts;
}

}  // namespace AllLanguages
