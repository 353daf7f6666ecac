// The texts of the run: the menu's play button and stock, the in-run dialogs (pause, resume
// countdown, save-me, not enough keys, first-run bonus, records), the tutorial hints and the pages
// that follow a run. Same language order as every list of the table.
#include "game/lang/all_languages.h"

namespace AllLanguages {

// Keeps the words of the menu, the run and the pages after it as constants that hold eleven
// translations each, and lists them by name in RunTexts. A caller reaches a text either directly
// by its constant or through that list, then picks the string by language index. Some strings
// carry more than words: a "?" where a number belongs, colour tags around a part to stress, or a
// \n that splits a hint over two lines. A translator has to keep these marks in each language,
// since the words around them move but the marks still have to work.
const LangText menuTapToPlay = {
    "Tap to play", "Нажми, чтобы играть", "Touchez pour jouer", "Tippen zum Spielen", "Toca para jugar",
    "Toque para jogar", "اضغط للعب", "タップしてプレイ", "탭하여 플레이", "点击开始", "Chạm để chơi",
};

const LangText menuPlay = {
    "PLAY", "ИГРАТЬ", "JOUER", "SPIELEN", "JUGAR", "JOGAR", "العب", "プレイ", "플레이", "开始", "CHƠI",
};

// Not interchangeable with playHighScore. The English is the same, but French, German and Arabic
// differ: "MEILLEUR SCORE" here is "RECORD" there. A correction to one does not reach the other.
const LangText menuHighScore = {
    "HIGH SCORE", "РЕКОРД", "MEILLEUR SCORE", "HIGHSCORE", "RÉCORD", "RECORDE", "أعلى نتيجة", "ハイスコア",
    "최고 점수", "最高分", "ĐIỂM CAO",
};

// Portuguese says "Confirmar" and Chinese "确定", closer to "confirm" than to "apply", so the
// caption suits a button that accepts a choice.
const LangText menuApply = {
    "Apply", "Применить", "Valider", "Übernehmen", "Aplicar", "Confirmar", "تطبيق", "適用", "적용", "确定", "Áp dụng",
};

// Spanish and Portuguese share the word "Cancelar". Equal neighbours are common in these lists and
// both must stay: dropping one as a duplicate would move Arabic and each language after it up one
// place.
const LangText menuCancel = {
    "Cancel", "Отмена", "Annuler", "Abbrechen", "Cancelar", "Cancelar", "إلغاء", "キャンセル", "취소", "取消", "Hủy",
};

// The menu's own caption for the settings. playSetting has the same English but other words in
// French, German and Portuguese, for example "EINSTELLUNGEN" here and "OPTIONEN" there.
const LangText menuSetting = {
    "SETTINGS", "НАСТРОЙКИ", "PARAMÈTRES", "EINSTELLUNGEN", "AJUSTES", "DEFINIÇÕES", "الإعدادات", "設定", "설정",
    "设置", "CÀI ĐẶT",
};

// Heading for the gift text in playBonusContent. The similarly named playBonus further down is
// another text, "BONUS ROUND".
const LangText playBonusTitle = {
    "BONUS", "БОНУС", "CADEAU", "GESCHENK", "BONO", "BÓNUS", "مكافأة", "ボーナス", "보너스", "奖励", "PHẦN THƯỞNG",
};

// The gift is spelled out: 5000 diamonds and a hoverboard, with no "?" to fill in. If the gift
// changes, all eleven strings must change with the code that grants it, or the dialog promises the
// wrong amount. The colour tag wraps the digits alone and needs both its opening and closing part;
// a label that does not read rich text would show the tags as letters.
const LangText playBonusContent = {
    "A welcome gift for your first run: <color=#00F4FFFF>5000</color> diamonds and a brand-new hoverboard!",
    "Подарок за первый забег: <color=#00F4FFFF>5000</color> алмазов и новенький ховерборд!",
    "Un cadeau pour votre première course : <color=#00F4FFFF>5000</color> diamants et un hoverboard tout neuf !",
    "Ein Geschenk zu deinem ersten Lauf: <color=#00F4FFFF>5000</color> Diamanten und ein brandneues Hoverboard!",
    "Un regalo por tu primera carrera: ¡<color=#00F4FFFF>5000</color> diamantes y un hoverboard nuevecito!",
    "Um presente pela sua primeira corrida: <color=#00F4FFFF>5000</color> diamantes e um hoverboard novinho!",
    "هدية لجولتك الأولى: <color=#00F4FFFF>5000</color> ماسة ولوح طائر جديد!",
    "初めてのランのプレゼント：ダイヤ<color=#00F4FFFF>5000</color>個と新品のホバーボード！",
    "첫 달리기 선물: 다이아몬드 <color=#00F4FFFF>5000</color>개와 새 호버보드!",
    "首次奔跑的礼物：<color=#00F4FFFF>5000</color>颗钻石和一块全新的悬浮滑板！",
    "Quà cho lần chạy đầu tiên: <color=#00F4FFFF>5000</color> kim cương và một ván trượt bay mới tinh!",
};

const LangText playBonusButton = {
    "OKAY", "ОК", "D'ACCORD", "ALLES KLAR", "VALE", "OK", "حسنًا", "OK", "확인", "好的", "ĐỒNG Ý",
};

const LangText playSaveMe = {
    "SAVE ME", "СПАСИ МЕНЯ", "SAUVE-MOI", "RETTE MICH", "SÁLVAME", "SALVA-ME", "أنقذني", "助けて", "살려 줘",
    "救我", "CỨU TÔI",
};

// Just the word "FREE", with no mention of what the player does in return, so anything more has to
// come from what is drawn around it.
const LangText playSaveMeAds = {
    "FREE", "БЕСПЛАТНО", "GRATUIT", "GRATIS", "GRATIS", "GRÁTIS", "مجانًا", "無料", "무료", "免费", "MIỄN PHÍ",
};

const LangText playPause = {
    "PAUSED", "ПАУЗА", "PAUSE", "PAUSE", "PAUSA", "PAUSA", "إيقاف مؤقت", "一時停止", "일시 정지", "暂停", "TẠM DỪNG",
};

// Several languages say "continue" rather than "resume", such as German "WEITER" and Portuguese
// "CONTINUAR". otherTapContinue is the longer sentence for going on with a tap.
const LangText playResume = {
    "RESUME", "ПРОДОЛЖИТЬ", "REPRENDRE", "WEITER", "SEGUIR", "CONTINUAR", "متابعة", "再開", "계속하기", "继续",
    "TIẾP TỤC",
};

// Shorter than menuSetting in French, German and Portuguese, and equal to it in the other eight
// languages.
const LangText playSetting = {
    "SETTINGS", "НАСТРОЙКИ", "RÉGLAGES", "OPTIONEN", "AJUSTES", "OPÇÕES", "الإعدادات", "設定", "설정", "设置",
    "CÀI ĐẶT",
};

const LangText playGoHome = {
    "HOME", "В МЕНЮ", "ACCUEIL", "MENÜ", "INICIO", "INÍCIO", "الرئيسية", "ホーム", "홈", "主页", "VỀ MENU",
};

// An open phrase that a number can follow: "Start in" and then 3 reads "Start in 3". It holds no
// "?", so the number has to be shown beside it, not put into it. The Chinese means "about to
// start" and reads complete even alone.
const LangText playStartIn = {
    "Start in", "Старт через", "Départ dans", "Los geht's in", "Empieza en", "Começa em", "البدء خلال",
    "スタートまで", "시작까지", "即将开始", "Bắt đầu sau",
};

// Each string has exactly one "?", and it sits inside the colour tag so that the number takes the
// colour. With 4 the English reads "You need 4 keys to keep running". The place differs by
// language, since Russian puts it at the end after a colon and Japanese in the middle, so the mark
// must be searched for and not expected at a fixed position. A second question mark in a
// translation would be ambiguous.
const LangText playKeyNeed = {
    "You need <color=#FFD23FFF>?</color> keys to keep running",
    "Чтобы бежать дальше, нужно ключей: <color=#FFD23FFF>?</color>",
    "Il vous faut <color=#FFD23FFF>?</color> clés pour continuer",
    "Du brauchst <color=#FFD23FFF>?</color> Schlüssel, um weiterzulaufen",
    "Necesitas <color=#FFD23FFF>?</color> llaves para seguir corriendo",
    "Precisa de <color=#FFD23FFF>?</color> chaves para continuar a correr",
    "تحتاج إلى <color=#FFD23FFF>?</color> مفاتيح لمواصلة الجري",
    "走り続けるにはカギが<color=#FFD23FFF>?</color>個必要です",
    "계속 달리려면 열쇠 <color=#FFD23FFF>?</color>개가 필요해요",
    "需要<color=#FFD23FFF>?</color>把钥匙才能继续奔跑",
    "Bạn cần <color=#FFD23FFF>?</color> chìa khóa để chạy tiếp",
};

// States the shortage without a figure; playKeyNeed is the text that tells how many keys are
// needed.
const LangText playNoKeys = {
    "NOT ENOUGH KEYS", "МАЛО КЛЮЧЕЙ", "PAS ASSEZ DE CLÉS", "ZU WENIG SCHLÜSSEL", "FALTAN LLAVES",
    "CHAVES INSUFICIENTES", "المفاتيح غير كافية", "カギが足りません", "열쇠가 부족해요", "钥匙不足",
    "KHÔNG ĐỦ CHÌA KHÓA",
};

// The result in two or three words, naming no opponent. The texts from playWinTop to playLoseDown
// say who was passed or stayed ahead.
const LangText playYouWin = {
    "YOU WIN!", "ПОБЕДА!", "GAGNÉ !", "GEWONNEN!", "¡GANASTE!", "GANHOU!", "لقد فزت!", "勝利！", "승리!", "你赢了！",
    "BẠN THẮNG!",
};

const LangText playYouLose = {
    "YOU LOSE", "ПОРАЖЕНИЕ", "PERDU", "VERLOREN", "PERDISTE", "PERDEU", "لقد خسرت", "敗北", "패배", "你输了",
    "BẠN THUA",
};

// Lower case in English because it follows an amount, as in "5000 diamonds". The other ten
// languages match the diamonds row of otherNameItemBonus, where the English has a capital. Russian
// uses the form that goes with large numbers, "5000 алмазов".
const LangText playCoins = {
    "diamonds", "алмазов", "diamants", "Diamanten", "diamantes", "diamantes", "ماسة", "ダイヤ", "다이아몬드", "钻石",
    "kim cương",
};

// First of four record notes that widen in reach: own best, friends, country, world. They are
// phrases without a capital or full stop where the language allows it, so they can stand under a
// heading or in a row.
const LangText playRecordOwn = {
    "beat your own best", "свой рекорд побит", "record personnel battu", "eigener Rekord geknackt",
    "superaste tu récord", "bateu o seu recorde", "تجاوزت رقمك القياسي", "自己ベスト更新", "내 최고 기록 돌파",
    "打破个人纪录", "vượt kỷ lục của bạn",
};

// Claims a lead over every friend, so being ahead of one of them is not enough to show it.
const LangText playRecordFriend = {
    "ahead of every friend", "обогнал всех друзей", "devant tous vos amis", "vor allen Freunden",
    "por delante de tus amigos", "à frente de todos os amigos", "تفوقت على كل أصدقائك", "友達全員に勝利",
    "모든 친구를 앞섰어요", "超越所有好友", "vượt mọi người bạn",
};

const LangText playRecordCountry = {
    "top of your country", "лучший в стране", "premier de votre pays", "Bester deines Landes",
    "el mejor de tu país", "o melhor do seu país", "الأفضل في بلدك", "国内トップ", "국내 1위", "全国第一",
    "đứng đầu cả nước",
};

// The one record note of the four that names a period. It is true for a weekly ranking, and would
// claim too little or too much if shown for an all-time one.
const LangText playRecordWorld = {
    "best in the world this week", "лучший в мире на этой неделе", "meilleur du monde cette semaine",
    "Weltbester dieser Woche", "el mejor del mundo esta semana", "o melhor do mundo esta semana",
    "الأفضل في العالم هذا الأسبوع", "今週の世界一", "이번 주 세계 1위", "本周世界第一", "giỏi nhất thế giới tuần này",
};

// Left and right name just the gesture, while playSwipeUp and playSwipeDown add what it does, a
// jump or a roll. The direction is in the words, so a text swapped with its neighbour teaches the
// wrong move.
const LangText playSwipeLeft = {
    "Swipe left", "Проведи влево", "Glissez à gauche", "Nach links wischen", "Desliza a la izquierda",
    "Deslize para a esquerda", "اسحب لليسار", "左にスワイプ", "왼쪽으로 스와이프", "向左滑动", "Vuốt sang trái",
};

const LangText playSwipeRight = {
    "Swipe right", "Проведи вправо", "Glissez à droite", "Nach rechts wischen", "Desliza a la derecha",
    "Deslize para a direita", "اسحب لليمين", "右にスワイプ", "오른쪽으로 스와이프", "向右滑动", "Vuốt sang phải",
};

const LangText playSwipeUp = {
    "Swipe up to jump", "Проведи вверх, чтобы прыгнуть", "Glissez vers le haut pour sauter",
    "Nach oben wischen zum Springen", "Desliza hacia arriba para saltar", "Deslize para cima para saltar",
    "اسحب للأعلى للقفز", "上にスワイプでジャンプ", "위로 스와이프해 점프", "向上滑动跳跃", "Vuốt lên để nhảy",
};

const LangText playSwipeDown = {
    "Swipe down to roll", "Проведи вниз, чтобы пригнуться", "Glissez vers le bas pour rouler",
    "Nach unten wischen zum Rollen", "Desliza hacia abajo para rodar", "Deslize para baixo para rolar",
    "اسحب للأسفل للتدحرج", "下にスワイプで転がる", "아래로 스와이프해 구르기", "向下滑动翻滚", "Vuốt xuống để lăn",
};

// An order to jump, not to swipe: it relies on the player already knowing the gesture that
// playSwipeUp teaches.
const LangText playCatchFlyCam = {
    "Jump to catch the drone!", "Прыгни и поймай дрон!", "Sautez pour attraper le drone !",
    "Spring und fang die Drohne!", "¡Salta para atrapar el dron!", "Salte para apanhar o drone!",
    "اقفز لالتقاط الطائرة المسيّرة!", "ジャンプしてドローンをつかめ！", "점프해서 드론을 잡아요!", "跳起来抓住无人机！",
    "Nhảy lên để bắt drone!",
};

// Two lines split by one \n, with the lime tag wholly on the second, so no tag is cut by the
// break. The letters right after the escape belong to the next word: "\nuse" is a line break and
// then "use". The gesture is the double tap that the hoverboard note in otherInfoItemBonus also
// describes, so a change of control touches both texts.
const LangText playUseHoverboard = {
    "Double tap to\nuse <color=lime>HOVERBOARD</color>",
    "Дважды коснись,\nчтобы взять <color=lime>ХОВЕРБОРД</color>",
    "Touchez deux fois pour\nprendre le <color=lime>HOVERBOARD</color>",
    "Doppelt tippen für\ndas <color=lime>HOVERBOARD</color>",
    "Toca dos veces para\nusar el <color=lime>HOVERBOARD</color>",
    "Toque duas vezes para\nusar o <color=lime>HOVERBOARD</color>",
    "انقر مرتين\nلاستخدام <color=lime>اللوح الطائر</color>",
    "ダブルタップで\n<color=lime>ホバーボード</color>を使う",
    "두 번 탭해서\n<color=lime>호버보드</color> 사용",
    "双击使用\n<color=lime>悬浮滑板</color>",
    "Chạm hai lần để\ndùng <color=lime>VÁN TRƯỢT BAY</color>",
};

// Built like playUseHoverboard, with one break and the tag on the second line, but the action is a
// tap on a button instead of a double tap on the screen.
const LangText playUseHoverbike = {
    "Tap the button to ride\nthe <color=lime>HOVERBIKE</color>",
    "Нажми кнопку и садись\nна <color=lime>ХОВЕРБАЙК</color>",
    "Touchez le bouton pour\nmonter sur le <color=lime>HOVERBIKE</color>",
    "Tippe auf den Knopf für\ndas <color=lime>HOVERBIKE</color>",
    "Toca el botón para subir\nal <color=lime>HOVERBIKE</color>",
    "Toque no botão para andar\nna <color=lime>HOVERBIKE</color>",
    "اضغط الزر لركوب\n<color=lime>الدراجة الطائرة</color>",
    "ボタンをタップして\n<color=lime>ホバーバイク</color>に乗ろう",
    "버튼을 탭해서\n<color=lime>호버바이크</color> 타기",
    "点击按钮骑上\n<color=lime>悬浮摩托</color>",
    "Chạm nút để lái\n<color=lime>XE BAY</color>",
};

// An announcement that boards are still to come. It contradicts playUseHoverboard and the gift in
// playBonusContent if a player sees them together, so whoever shows it must choose between them.
const LangText playBoardsComing = {
    "Hoverboards are coming soon!",
    "Ховерборды скоро появятся!",
    "Les hoverboards arrivent bientôt !",
    "Hoverboards kommen bald!",
    "¡Los hoverboards llegan pronto!",
    "Os hoverboards chegam em breve!",
    "الألواح الطائرة قادمة قريبًا!",
    "ホバーボードはもうすぐ登場！",
    "호버보드가 곧 찾아와요!",
    "悬浮滑板即将上线！",
    "Ván trượt bay sắp ra mắt!",
};

const LangText otherNewHighScore = {
    "NEW HIGH SCORE", "НОВЫЙ РЕКОРД", "NOUVEAU RECORD", "NEUER HIGHSCORE", "NUEVO RÉCORD", "NOVO RECORDE",
    "نتيجة قياسية جديدة", "ハイスコア更新", "최고 점수 갱신", "新纪录", "ĐIỂM CAO MỚI",
};

// The same pattern as menuTapToPlay, with "continue" in place of "play"; the two should keep the
// same verb for "tap" within a language.
const LangText otherTapContinue = {
    "Tap to continue", "Нажми, чтобы продолжить", "Touchez pour continuer", "Tippen zum Fortfahren",
    "Toca para continuar", "Toque para continuar", "اضغط للمتابعة", "タップして続ける", "탭하여 계속", "点击继续",
    "Chạm để tiếp tục",
};

const LangText topScore = {
    "SCORE", "ОЧКИ", "POINTS", "PUNKTE", "PUNTOS", "PONTOS", "النتيجة", "スコア", "점수", "得分", "ĐIỂM",
};

// Names a round, while playRoad below names a road. Both begin with "BONUS" in English, so check
// the key and not the first word when choosing between them.
const LangText playBonus = {
    "BONUS ROUND", "БОНУСНЫЙ РАУНД", "MANCHE BONUS", "BONUSRUNDE", "RONDA EXTRA", "RONDA BÓNUS", "جولة المكافأة",
    "ボーナスラウンド", "보너스 라운드", "奖励关", "VÒNG THƯỞNG",
};

const LangText playRoad = {
    "BONUS ROAD", "БОНУСНАЯ ДОРОГА", "ROUTE BONUS", "BONUSSTRECKE", "CAMINO EXTRA", "ESTRADA BÓNUS", "طريق المكافأة",
    "ボーナスロード", "보너스 도로", "奖励之路", "CON ĐƯỜNG THƯỞNG",
};

// Opens two pairs of outcomes. The Top pair speaks of the world's best player and the Down pair of
// the player's rival; in each pair one text is for having passed them and one for having fallen
// short.
const LangText playWinTop = {
    "You passed the world's best!", "Ты обогнал лучшего в мире!", "Vous dépassez le meilleur du monde !",
    "Du hast den Weltbesten überholt!", "¡Superaste al mejor del mundo!", "Passou o melhor do mundo!",
    "تجاوزت أفضل لاعب في العالم!", "世界一を追い抜いた！", "세계 1위를 앞질렀어요!", "你超越了世界第一！",
    "Bạn đã vượt người giỏi nhất thế giới!",
};

// Says "still ahead", which fits as long as the leader has not been passed; playWinTop takes over
// once that happens.
const LangText playLoseTop = {
    "The world's best is still ahead", "Лучший в мире всё ещё впереди", "Le meilleur du monde est encore devant",
    "Der Weltbeste liegt noch vorn", "El mejor del mundo sigue delante", "O melhor do mundo ainda vai à frente",
    "أفضل لاعب في العالم ما زال متقدّمًا", "世界一はまだ先にいる", "세계 1위가 아직 앞서 있어요", "世界第一仍在前方",
    "Người giỏi nhất thế giới vẫn dẫn trước",
};

const LangText playWinDown = {
    "You passed your rival!", "Ты обогнал соперника!", "Vous dépassez votre rival !", "Du hast deinen Rivalen überholt!",
    "¡Superaste a tu rival!", "Passou o seu rival!", "تجاوزت منافسك!", "ライバルを追い抜いた！", "라이벌을 앞질렀어요!",
    "你超越了对手！", "Bạn đã vượt đối thủ!",
};

const LangText playLoseDown = {
    "Your rival got away", "Соперник ушёл вперёд", "Votre rival s'échappe", "Dein Rivale ist entkommen",
    "Tu rival se escapó", "O seu rival fugiu", "أفلت منك منافسك", "ライバルに逃げられた", "라이벌이 달아났어요",
    "对手跑远了", "Đối thủ đã bỏ xa bạn",
};

// The "?" marks the number and its place depends on the grammar. With 2 the English is "WIN 2
// TIMES", the Russian "ПОБЕДА ×2" and the German "2 MAL GEWONNEN", so the number may come first,
// in the middle or last.
const LangText playWinXTimes = {
    "WIN ? TIMES", "ПОБЕДА ×?", "GAGNÉ ? FOIS", "? MAL GEWONNEN", "GANA ? VECES", "GANHA ? VEZES", "فوز ? مرات",
    "?回勝利", "?회 승리", "胜利?次", "THẮNG ? LẦN",
};

const LangText playHighScore = {
    "HIGH SCORE", "РЕКОРД", "RECORD", "REKORD", "RÉCORD", "RECORDE", "الرقم القياسي", "ハイスコア", "최고 점수", "最高分",
    "ĐIỂM CAO",
};

// One break in each language and no tags. In the German, "\num" is the break followed by the word
// "um", not a longer escape.
const LangText playDownBoat = {
    "Swipe down to\nget off the boat",
    "Проведи вниз,\nчтобы сойти с катера",
    "Glissez vers le bas\npour quitter le bateau",
    "Nach unten wischen,\num vom Boot zu steigen",
    "Desliza hacia abajo\npara bajar del barco",
    "Deslize para baixo\npara sair do barco",
    "اسحب للأسفل\nلتنزل من القارب",
    "下にスワイプで\nボートから降りる",
    "아래로 스와이프해\n보트에서 내리기",
    "向下滑动\n离开快艇",
    "Vuốt xuống để\nrời khỏi ca nô",
};

// A single shout with an exclamation mark in every language, short enough to be read while the run
// is starting.
const LangText playBeginMove = {
    "GO!", "ВПЕРЁД!", "PARTEZ !", "LOS!", "¡YA!", "JÁ!", "انطلق!", "スタート！", "출발!", "出发！", "CHẠY!",
};

// The first of three completion notes, for a mission, a challenge and a delivery. None names which
// one was finished, so a run with several goals needs another text beside it.
const LangText playMissionComplete = {
    "Mission complete!", "Миссия выполнена!", "Mission accomplie !", "Mission erfüllt!", "¡Misión cumplida!",
    "Missão cumprida!", "تحقّق الهدف!", "ミッション達成！", "미션 완료!", "目标达成！", "Hoàn thành mục tiêu!",
};

const LangText playChallengeComplete = {
    "Challenge complete!", "Испытание пройдено!", "Défi relevé !", "Herausforderung gemeistert!", "¡Desafío superado!",
    "Desafio superado!", "اكتمل التحدي!", "チャレンジ達成！", "도전 완료!", "挑战完成！", "Hoàn thành thử thách!",
};

const LangText playDeliveryComplete = {
    "Delivery complete!", "Доставка выполнена!", "Livraison réussie !", "Lieferung erledigt!", "¡Entrega completada!",
    "Entrega concluída!", "تمّ التوصيل!", "配達完了！", "배달 완료!", "送达成功！", "Giao hàng thành công!",
};

// Offers every text of this file by name, in the order of their definitions. A new constant
// compiles without an entry here but cannot be found through the list, so add both together.
const std::vector<NamedText>& RunTexts() {
  // The name is an ordinary string that the compiler does not compare with the variable beside it.
  // A copied line with one half unchanged still compiles and gives one text under another's name,
  // so check both halves.
  static const std::vector<NamedText> all = {
      {"menuTapToPlay", &menuTapToPlay},       {"menuPlay", &menuPlay},
      {"menuHighScore", &menuHighScore},       {"menuApply", &menuApply},
      {"menuCancel", &menuCancel},             {"menuSetting", &menuSetting},
      {"playBonusTitle", &playBonusTitle},     {"playBonusContent", &playBonusContent},
      {"playBonusButton", &playBonusButton},   {"playSaveMe", &playSaveMe},
      {"playSaveMeAds", &playSaveMeAds},       {"playPause", &playPause},
      {"playResume", &playResume},             {"playSetting", &playSetting},
      {"playGoHome", &playGoHome},             {"playStartIn", &playStartIn},
      {"playKeyNeed", &playKeyNeed},           {"playNoKeys", &playNoKeys},
      {"playYouWin", &playYouWin},             {"playYouLose", &playYouLose},
      {"playCoins", &playCoins},               {"playRecordOwn", &playRecordOwn},
      {"playRecordFriend", &playRecordFriend}, {"playRecordCountry", &playRecordCountry},
      {"playRecordWorld", &playRecordWorld},   {"playSwipeLeft", &playSwipeLeft},
      {"playSwipeRight", &playSwipeRight},     {"playSwipeUp", &playSwipeUp},
      {"playSwipeDown", &playSwipeDown},       {"playCatchFlyCam", &playCatchFlyCam},
      {"playUseHoverboard", &playUseHoverboard}, {"playUseHoverbike", &playUseHoverbike},
      {"playBoardsComing", &playBoardsComing},
      {"otherNewHighScore", &otherNewHighScore}, {"otherTapContinue", &otherTapContinue},
      {"topScore", &topScore},
      {"playBonus", &playBonus},               {"playRoad", &playRoad},
      {"playWinTop", &playWinTop},             {"playLoseTop", &playLoseTop},
      {"playWinDown", &playWinDown},           {"playLoseDown", &playLoseDown},
      {"playWinXTimes", &playWinXTimes},       {"playHighScore", &playHighScore},
      {"playDownBoat", &playDownBoat},         {"playBeginMove", &playBeginMove},
      {"playMissionComplete", &playMissionComplete}, {"playChallengeComplete", &playChallengeComplete},
      {"playDeliveryComplete", &playDeliveryComplete},
  };
  // The caller gets a reference to the one shared list, not a copy. It is const, so callers can
  // read it at the same time once it is built, and C++ lets one thread build it while others wait.
  return all;
}

}  // namespace AllLanguages
