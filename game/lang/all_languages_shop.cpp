// The texts of the shop: its two panels, the buy rows and their notes, the upgrade rows, the notes a
// purchase leaves, and the quick-buy boxes of a run. Same language order as every list of the
// table. A "?" is replaced by a number by the row that shows it.
#include "game/lang/all_languages.h"

namespace AllLanguages {

// Stores the shop's words as constants with eleven translations each and publishes them by name
// through ShopTexts. An item for sale is described by two texts, a name in capitals and a short
// note, which a row has to pair up itself because nothing here links them. The upgrade names have
// a single note between them, shopDetailUpgrades. Other texts report the outcome or limits of a
// purchase, and some need a number: shopBoxKept has a "?" for it, while shopTotal ends in a colon
// so that the number can follow.
const LangText shopBuyItem = {
    "BUY ITEMS", "ПОКУПКИ", "ACHATS", "KAUFEN", "COMPRAR", "COMPRAR", "شراء", "アイテム", "구매", "购买", "MUA ĐỒ",
};

const LangText shopUpgrades = {
    "UPGRADES", "УЛУЧШЕНИЯ", "AMÉLIORER", "VERBESSERN", "MEJORAS", "MELHORIAS", "ترقيات", "強化", "강화", "升级", "NÂNG CẤP",
};

// Describes items that are gone once used, in contrast to the upgrades, whose effect is to make
// something last longer.
const LangText shopSingleUse = {
    "SINGLE USE", "РАЗОВЫЕ", "USAGE UNIQUE", "EINMALIG", "UN SOLO USO", "USO ÚNICO", "استخدام واحد", "使い切り",
    "일회용", "一次性", "DÙNG MỘT LẦN",
};

// Shares its Spanish and Portuguese words with shopBuyItem, but this is the verb for one purchase,
// while the other heads a whole panel.
const LangText shopButtonBuy = {
    "BUY", "КУПИТЬ", "ACHETER", "KAUFEN", "COMPRAR", "COMPRAR", "شراء", "買う", "구매", "购买", "MUA",
};

const LangText shopRank = {
    "RANK", "РЕЙТИНГ", "RANG", "RANG", "RANGO", "NÍVEL", "الرتبة", "ランク", "랭크", "段位", "HẠNG",
};

// A full sentence for a feature that is announced and not yet open, whereas shopRank is its bare
// caption. Once ranks can be used, this text no longer holds.
const LangText shopRankComing = {
    "Ranks are coming soon!",
    "Рейтинг скоро появится!",
    "Les rangs arrivent bientôt !",
    "Ränge kommen bald!",
    "¡Los rangos llegan pronto!",
    "Os níveis chegam em breve!",
    "الرتب قادمة قريبًا!",
    "ランクは近日登場！",
    "랭크가 곧 나옵니다!",
    "段位即将推出！",
    "Hạng sắp ra mắt!",
};

// ---- the buy rows -------------------------------------------------------------------------------

const LangText shopHoverboard = {
    "HOVERBOARD", "ХОВЕРБОРД", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD", "لوح طائر", "ホバーボード",
    "호버보드", "悬浮滑板", "VÁN TRƯỢT BAY",
};

// Its note is shopDetailChestbox, with a small b. The head start pair differs in the same way,
// shopHeadStart and shopDetailHeadstart, so a key made by putting "shopDetail" before the item's
// name would miss both.
const LangText shopChestBox = {
    "MYSTERY BOX", "ТАИНСТВЕННЫЙ ЯЩИК", "BOÎTE MYSTÈRE", "ÜBERRASCHUNGSBOX", "CAJA MISTERIOSA", "CAIXA MISTÉRIO", "صندوق الغموض",
    "ミステリーボックス", "미스터리 박스", "神秘宝箱", "HỘP BÍ ẨN",
};

const LangText shopHeadStart = {
    "HEAD START", "БЫСТРЫЙ СТАРТ", "DÉPART ÉCLAIR", "BLITZSTART", "SALIDA RÁPIDA", "ARRANQUE RÁPIDO", "انطلاقة سريعة",
    "ヘッドスタート", "헤드 스타트", "冲刺起跑", "KHỞI ĐẦU NHANH",
};

const LangText shopScoreBooster = {
    "SCORE BOOSTER", "УСИЛИТЕЛЬ ОЧКОВ", "BOOSTER DE SCORE", "PUNKTE-BOOSTER", "POTENCIADOR", "MULTIPLICADOR EXTRA",
    "معزّز النقاط", "スコアブースター", "점수 부스터", "得分加成", "TĂNG ĐIỂM",
};

// German and Chinese name just the wheel, and Vietnamese does much the same, while the reward name
// in otherNameItemBonus speaks of a single spin in German: "Glücksrad-Drehung".
const LangText shopWheelSpin = {
    "WHEEL SPIN", "ВРАЩЕНИЕ КОЛЕСА", "TOUR DE ROUE", "GLÜCKSRAD", "GIRO DE RULETA", "GIRO DA RODA", "دورة العجلة",
    "ルーレット", "룰렛 돌리기", "转盘", "VÒNG QUAY",
};

// Gives no length, only "for a while", so it stays true if the duration changes. The reward note
// in otherInfoItemBonus describes the same item as taking one crash.
const LangText shopDetailHoverboard = {
    "Ride over every crash for a while",
    "Защищает от аварий на время",
    "Protège des chocs un moment",
    "Schützt eine Weile vor Unfällen",
    "Te protege de los choques un rato",
    "Protege dos choques por um tempo",
    "يحميك من الاصطدام لفترة",
    "しばらく衝突から守る",
    "잠시 충돌을 막아 줍니다",
    "一段时间内免受撞击",
    "Bảo vệ khỏi va chạm một lúc",
};

// Says nothing about the contents, so the range of prizes can change without touching the text.
const LangText shopDetailChestbox = {
    "A surprise prize inside",
    "Внутри сюрприз",
    "Un prix surprise à l'intérieur",
    "Ein Überraschungspreis",
    "Un premio sorpresa dentro",
    "Um prémio surpresa lá dentro",
    "بداخله جائزة مفاجئة",
    "中身はお楽しみ",
    "깜짝 선물이 들어 있어요",
    "内含惊喜奖品",
    "Bên trong có quà bất ngờ",
};

const LangText shopDetailHeadstart = {
    "Fly off at the start of a run",
    "Взлёт в начале забега",
    "Décollez au début de la course",
    "Abheben zu Beginn des Laufs",
    "Despega al inicio de la carrera",
    "Descole no início da corrida",
    "حلّق في بداية الجولة",
    "ラン開始時に飛び立つ",
    "달리기 시작에 날아오르기",
    "开局起飞",
    "Bay lên khi bắt đầu chạy",
};

// Limits the effect to one run and leaves out by how much the multiplier rises, so the amount can
// be tuned without new translations.
const LangText shopDetailScoreBooster = {
    "A higher multiplier for one run",
    "Больший множитель на забег",
    "Multiplicateur plus haut, une course",
    "Höherer Multiplikator für einen Lauf",
    "Más multiplicador en una carrera",
    "Multiplicador maior numa corrida",
    "مضاعف أعلى لجولة واحدة",
    "1回のランで倍率アップ",
    "한 판 동안 배수 증가",
    "单局倍数提升",
    "Hệ số cao hơn cho một lượt",
};

const LangText shopDetailWheelSpin = {
    "One more turn of the wheel",
    "Ещё одно вращение колеса",
    "Un tour de roue en plus",
    "Eine Drehung mehr am Rad",
    "Un giro más de la ruleta",
    "Mais um giro da roda",
    "دورة إضافية للعجلة",
    "ルーレットをもう1回",
    "룰렛 한 번 더",
    "多转一次转盘",
    "Thêm một lượt quay",
};

// ---- the upgrade rows ---------------------------------------------------------------------------

const LangText shopJetpack = {
    "JETPACK", "ДЖЕТПАК", "RÉACTEUR DORSAL", "RAKETENRUCKSACK", "MOCHILA COHETE", "MOCHILA A JATO", "حقيبة نفاثة", "ジェットパック",
    "제트팩", "喷气背包", "BALO PHẢN LỰC",
};

const LangText shopSneaker = {
    "SUPER SNEAKERS", "СУПЕРКРОССОВКИ", "SUPER BASKETS", "SUPERSCHUHE", "SUPERZAPATILLAS", "SUPERTÉNIS",
    "أحذية خارقة", "スーパースニーカー", "슈퍼 운동화", "超级跑鞋", "GIÀY SIÊU CẤP",
};

const LangText shopCoinMagnet = {
    "DIAMOND VACUUM", "ПЫЛЕСОС АЛМАЗОВ", "ASPIRE-DIAMANTS", "DIAMANTSAUGER", "ASPIRADIAMANTES", "ASPIRA-DIAMANTES",
    "شفّاط الماس", "ダイヤ吸引機", "다이아 흡입기", "钻石吸尘器", "MÁY HÚT KIM CƯƠNG",
};

// The factor two is part of the name in each language, as a digit or as a word such as "ДВОЙНОЙ".
// A different factor would need a new name, not just a new value.
const LangText shop2xMultiplier = {
    "2X MULTIPLIER", "ДВОЙНОЙ МНОЖИТЕЛЬ", "MULTIPLICATEUR X2", "2X-MULTIPLIKATOR", "MULTIPLICADOR X2", "MULTIPLICADOR X2",
    "المضاعف المزدوج", "2倍マルチプライヤー", "2배 배수", "2倍倍数", "NHÂN ĐÔI X2",
};

const LangText shopHoverbike = {
    "HOVERBIKE", "ХОВЕРБАЙК", "MOTO VOLANTE", "SCHWEBEBIKE", "AEROMOTO", "MOTO VOADORA", "دراجة طائرة", "ホバーバイク",
    "호버바이크", "悬浮摩托", "XE BAY",
};

const LangText shopJetBall = {
    "BALLOONE", "ВОЗДУШНЫЙ ШАР", "MONTGOLFIÈRE", "BALLON", "GLOBO", "BALÃO", "منطاد", "バルーン", "열기구", "热气球",
    "KHINH KHÍ CẦU",
};

const LangText shopDouble = {
    "DIAMOND FRENZY", "АЛМАЗНЫЙ АЖИОТАЖ", "FRÉNÉSIE DE DIAMANTS", "DIAMANTRAUSCH", "FRENESÍ DE DIAMANTES",
    "FRENESIM DE DIAMANTES", "جنون الماس", "ダイヤフィーバー", "다이아몬드 열풍", "钻石狂潮", "CƠN SỐT KIM CƯƠNG",
};

// One note for seven upgrade names, from shopJetpack to shopDouble. It promises a longer time of
// use, so an upgrade that improves something else, such as strength or price, would need a note of
// its own.
const LangText shopDetailUpgrades = {
    "Increase time to use", "Дольше действует", "Dure plus longtemps", "Länger nutzbar", "Dura más tiempo",
    "Dura mais tempo", "زيادة مدة الاستخدام", "効果時間アップ", "사용 시간 증가", "延长使用时间", "Tăng thời gian dùng",
};

// ---- notes ----------------------------------------------------------------------------------------

const LangText shopNotEnough = {
    "Not enough DIAMOND", "Мало АЛМАЗОВ", "Pas assez de DIAMANTS", "Zu wenig DIAMANTEN", "Faltan DIAMANTES",
    "DIAMANTES insuficientes", "لا يكفي الماس", "ダイヤが足りない", "다이아몬드 부족", "钻石不足", "Không đủ KIM CƯƠNG",
};

// For an upgrade that can go no higher. shopMaxNumber is the matching text for a stock of items
// that is full; the two limits are different and the words do not fit each other's case.
const LangText shopMaxLevel = {
    "Maximum level", "Макс. уровень", "Niveau maximum", "Höchste Stufe", "Nivel máximo", "Nível máximo",
    "أقصى مستوى", "最大レベル", "최대 레벨", "已满级", "Cấp tối đa",
};

const LangText shopMaxNumber = {
    "Maximum number", "Максимум", "Nombre maximum", "Höchstzahl", "Cantidad máxima", "Quantidade máxima",
    "الحد الأقصى", "最大数", "최대 수량", "已达上限", "Số lượng tối đa",
};

// Ends in a colon and has no "?", so the count is added after it: "Total:" and 3 read "Total: 3".
// Japanese and Korean say "owned" rather than "total", which means the number is the player's
// stock, not a price.
const LangText shopTotal = {
    "Total:", "Всего:", "Total :", "Gesamt:", "En total:", "No total:", "المجموع:", "所持:", "보유:", "共有:", "Tổng:",
};

// Tells the player that the purchase takes effect at once and does not go into stock. shopBoxKept
// covers the opposite case, where something is put aside.
const LangText shopUseRight = {
    "Use right after purchase", "Сразу после покупки", "Dès l'achat", "Gleich nach dem Kauf", "Al momento de comprar",
    "Logo após a compra", "يُستخدم فور الشراء", "購入後すぐ使用", "구매 즉시 사용", "购买后立即使用",
    "Dùng ngay sau khi mua",
};

// The "?" comes last in every language, after a colon. With 2 kept the English becomes "Kept for
// later: 2", and since the number follows the colon no language has to bend a noun to suit it.
const LangText shopBoxKept = {
    "Kept for later: ?", "Сохранено: ?", "Gardées : ?", "Aufbewahrt: ?", "Guardadas: ?", "Guardadas: ?",
    "محفوظة: ?", "保管中: ?", "보관 중: ?", "已保存: ?", "Đã cất: ?",
};

// The short form of shopNotEnough: it leaves out the word for diamonds and is in capitals like
// shopButtonBuy, so it can take that caption's place.
const LangText shopButNotEnough = {
    "NOT ENOUGH", "НЕ ХВАТАЕТ", "INSUFFISANT", "ZU WENIG", "INSUFICIENTE", "INSUFICIENTE", "لا يكفي", "足りない",
    "부족", "不足", "KHÔNG ĐỦ",
};

// Lists all thirty-one texts of this file in the order they are defined, buy rows before upgrade
// rows before notes. Code that needs a name with its note must ask for both keys, as the list is
// flat and knows nothing of pairs.
const std::vector<NamedText>& ShopTexts() {
  // A local static, so the list is made once, at the first call, and later calls cost no more than
  // a check. Each entry points at the constant itself, which lives as long as the program, so no
  // pointer in the list goes stale.
  static const std::vector<NamedText> all = {
      {"shopBuyItem", &shopBuyItem},
      {"shopUpgrades", &shopUpgrades},
      {"shopSingleUse", &shopSingleUse},
      {"shopButtonBuy", &shopButtonBuy},
      {"shopRank", &shopRank},
      {"shopRankComing", &shopRankComing},
      {"shopHoverboard", &shopHoverboard},
      {"shopChestBox", &shopChestBox},
      {"shopHeadStart", &shopHeadStart},
      {"shopScoreBooster", &shopScoreBooster},
      {"shopWheelSpin", &shopWheelSpin},
      {"shopDetailHoverboard", &shopDetailHoverboard},
      {"shopDetailChestbox", &shopDetailChestbox},
      {"shopDetailHeadstart", &shopDetailHeadstart},
      {"shopDetailScoreBooster", &shopDetailScoreBooster},
      {"shopDetailWheelSpin", &shopDetailWheelSpin},
      {"shopJetpack", &shopJetpack},
      {"shopSneaker", &shopSneaker},
      {"shopCoinMagnet", &shopCoinMagnet},
      {"shop2xMultiplier", &shop2xMultiplier},
      {"shopHoverbike", &shopHoverbike},
      {"shopJetBall", &shopJetBall},
      {"shopDouble", &shopDouble},
      {"shopDetailUpgrades", &shopDetailUpgrades},
      {"shopNotEnough", &shopNotEnough},
      {"shopMaxLevel", &shopMaxLevel},
      {"shopMaxNumber", &shopMaxNumber},
      {"shopTotal", &shopTotal},
      {"shopUseRight", &shopUseRight},
      {"shopBoxKept", &shopBoxKept},
      {"shopButNotEnough", &shopButNotEnough},
  };
  // Because this is a reference, "auto texts = ShopTexts()" would copy the list while "const
  // auto&" shares it; the copy still points to the same strings.
  return all;
}

}  // namespace AllLanguages
