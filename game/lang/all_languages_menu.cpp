// The texts of the main menu and its boxes: the page's buttons, missions and challenges, the free
// keys and boards, sharing, invitations, the review box, the weekly reward and the online notice.
// Same language order as every list of the table; the words follow game/lang/glossary.cpp.
#include "game/lang/all_languages.h"

namespace AllLanguages {

// Holds the menu's texts as one constant for each phrase, with its translations side by side, and
// gathers them in MenuTexts as pairs of name and address. Many come in groups that have to agree
// in wording: a menu label, the title of its box, a note that explains it and the button that
// acts. Some carry marks or open ends that other code has to complete, such as the ? in the weekly
// reward and the unfinished sentence in menuInforStart. The constants never change at run time, so
// the list can point to them without copying.
const LangText menuGetFree = {
    "Get free Keys, Hoverboard",
    "Бесплатные ключи и ховерборд",
    "Clés et hoverboard gratuits",
    "Gratis Schlüssel & Hoverboard",
    "Llaves y hoverboard gratis",
    "Chaves e hoverboard grátis",
    "مفاتيح ولوح طائر مجانًا",
    "カギとホバーボードを無料で",
    "무료 열쇠와 호버보드",
    "免费领取钥匙和悬浮滑板",
    "Nhận chìa khóa, ván trượt bay",
};

// Written in lower case, unlike the other titles here, which are in capitals. German keeps its
// capital letter because it is a noun.
const LangText menuTitleWeekReward = {
    "weekly reward", "награда недели", "récompense de la semaine", "Wochenbelohnung", "premio semanal",
    "prémio semanal", "مكافأة الأسبوع", "週間報酬", "주간 보상", "每周奖励", "phần thưởng tuần",
};

// Every translation holds exactly one ?, the place of the number, inside one pair of color tags;
// with 20 the English reads "You get 20 diamonds", the number alone being coloured. Translators
// may move the group within the sentence, as Japanese and Korean do, but must keep the tags and
// the mark whole. The text needs a display that understands such tags, otherwise they show up as
// letters.
const LangText menuDetailWeekReward = {
    "You get <color=#00F4FFFF>?</color> diamonds in the world top weekly contest.",
    "В недельном мировом рейтинге вы получите <color=#00F4FFFF>?</color> алмазов.",
    "Vous gagnez <color=#00F4FFFF>?</color> diamants au classement mondial de la semaine.",
    "Du bekommst <color=#00F4FFFF>?</color> Diamanten in der Weltbestenliste der Woche.",
    "Recibes <color=#00F4FFFF>?</color> diamantes en la clasificación mundial semanal.",
    "Recebe <color=#00F4FFFF>?</color> diamantes na classificação mundial da semana.",
    "تحصل على <color=#00F4FFFF>?</color> ماسة في مسابقة صدارة العالم الأسبوعية.",
    "週間世界ランキングでダイヤ<color=#00F4FFFF>?</color>個を獲得できます。",
    "주간 세계 순위 대회에서 다이아몬드 <color=#00F4FFFF>?</color>개를 받습니다.",
    "在每周世界排行赛中获得<color=#00F4FFFF>?</color>颗钻石。",
    "Bạn nhận <color=#00F4FFFF>?</color> kim cương trong cuộc thi xếp hạng thế giới hằng tuần.",
};

const LangText menuUpVideo = {
    "WATCH VIDEO", "СМОТРЕТЬ ВИДЕО", "VOIR LA VIDÉO", "VIDEO ANSEHEN", "VER VÍDEO", "VER VÍDEO", "شاهد الفيديو",
    "動画を見る", "동영상 보기", "观看视频", "XEM VIDEO",
};

// Arabic, Chinese and Vietnamese use their word for goals here instead of a word for missions.
// menuTitleMissions, menuNoMissions and menuNoteMissions follow the same choice, so change the
// four together.
const LangText menuMissions = {
    "MISSIONS", "МИССИИ", "MISSIONS", "MISSIONEN", "MISIONES", "MISSÕES", "الأهداف", "ミッション", "미션", "目标",
    "MỤC TIÊU",
};

// The short label; menuTitleChallenge is the longer form that adds the day. German shows how wide
// these get: 15 letters here and 19 in the title, against 9 in the English label.
const LangText menuChallenge = {
    "CHALLENGE", "ИСПЫТАНИЕ", "DÉFI", "HERAUSFORDERUNG", "DESAFÍO", "DESAFIO", "التحدي", "チャレンジ", "도전", "挑战",
    "THỬ THÁCH",
};

const LangText menuTitleMissions = {
    "DAILY MISSIONS", "МИССИИ ДНЯ", "MISSIONS DU JOUR", "TAGESMISSIONEN", "MISIONES DIARIAS", "MISSÕES DIÁRIAS",
    "أهداف اليوم", "デイリーミッション", "일일 미션", "每日目标", "MỤC TIÊU HẰNG NGÀY",
};

const LangText menuTitleChallenge = {
    "DAILY CHALLENGE", "ИСПЫТАНИЕ ДНЯ", "DÉFI DU JOUR", "TAGESHERAUSFORDERUNG", "DESAFÍO DIARIO", "DESAFIO DIÁRIO",
    "تحدي اليوم", "デイリーチャレンジ", "일일 도전", "每日挑战", "THỬ THÁCH HẰNG NGÀY",
};

// For the case where there is nothing to list. Unlike the labels it is in ordinary sentence case,
// and it has no full stop in any language.
const LangText menuNoMissions = {
    "No missions", "Нет миссий", "Aucune mission", "Keine Missionen", "Sin misiones", "Sem missões",
    "لا توجد أهداف", "ミッションはありません", "미션이 없습니다", "暂无目标", "Chưa có mục tiêu",
};

const LangText menuNoChallenge = {
    "No challenge", "Нет испытания", "Aucun défi", "Keine Herausforderung", "Sin desafío", "Sem desafio",
    "لا يوجد تحدٍّ", "チャレンジはありません", "도전이 없습니다", "暂无挑战", "Chưa có thử thách",
};

// The note promises new missions every day, as menuNoteChallenge does for the challenge. If the
// game's timing changes, both notes have to change in all languages.
const LangText menuNoteMissions = {
    "Complete today's missions to earn rewards. New missions arrive every day.",
    "Выполняйте миссии дня и получайте награды. Новые миссии каждый день.",
    "Accomplissez les missions du jour pour gagner des récompenses. De nouvelles missions chaque jour.",
    "Erfülle die Tagesmissionen und hol dir Belohnungen. Jeden Tag gibt es neue.",
    "Completa las misiones del día para ganar premios. Hay misiones nuevas cada día.",
    "Conclua as missões do dia para ganhar prémios. Há missões novas todos os dias.",
    "أنجز أهداف اليوم لتربح المكافآت. أهداف جديدة كل يوم.",
    "今日のミッションを達成して報酬をゲット。ミッションは毎日更新されます。",
    "오늘의 미션을 완료하고 보상을 받으세요. 미션은 매일 새로 나옵니다.",
    "完成今日目标即可获得奖励。每天都有新目标。",
    "Hoàn thành mục tiêu hôm nay để nhận thưởng. Mỗi ngày có mục tiêu mới.",
};

const LangText menuNoteChallenge = {
    "Finish today's challenge for a special reward. A new challenge comes every day.",
    "Пройдите испытание дня и получите особую награду. Каждый день новое испытание.",
    "Relevez le défi du jour pour une récompense spéciale. Un nouveau défi chaque jour.",
    "Meistere die Tagesherausforderung für eine besondere Belohnung. Jeden Tag eine neue.",
    "Supera el desafío del día y gana un premio especial. Cada día hay uno nuevo.",
    "Supere o desafio do dia e ganhe um prémio especial. Todos os dias há um novo.",
    "اجتز تحدي اليوم لتربح مكافأة خاصة. تحدٍّ جديد كل يوم.",
    "今日のチャレンジをクリアして特別報酬をゲット。チャレンジは毎日新しくなります。",
    "오늘의 도전을 완료하고 특별 보상을 받으세요. 도전은 매일 새로 나옵니다.",
    "完成今日挑战，赢取特别奖励。每天都有新挑战。",
    "Vượt qua thử thách hôm nay để nhận thưởng đặc biệt. Mỗi ngày có thử thách mới.",
};

// Only the English says "TOP RUN"; the other languages use their word for a ranking or
// leaderboard. Translate it from that sense and not from the English words.
const LangText menuTopRun = {
    "TOP RUN", "РЕЙТИНГ", "CLASSEMENT", "BESTENLISTE", "CLASIFICACIÓN", "CLASSIFICAÇÃO", "الصدارة", "ランキング",
    "랭킹", "排行榜", "XẾP HẠNG",
};

// The plural, for the menu; heroCharacters on the collection page is the singular "HERO". Korean
// even uses a different word in each, so one cannot stand in for the other.
const LangText menuHero = {
    "HEROES", "ГЕРОИ", "HÉROS", "HELDEN", "HÉROES", "HERÓIS", "الأبطال", "ヒーロー", "영웅", "英雄", "NHÂN VẬT",
};

const LangText menuShop = {
    "SHOP", "МАГАЗИН", "BOUTIQUE", "SHOP", "TIENDA", "LOJA", "المتجر", "ショップ", "상점", "商店", "CỬA HÀNG",
};

const LangText menuSpin = {
    "SPIN", "КРУТИТЬ", "TOURNER", "DREHEN", "GIRAR", "GIRAR", "أدر", "回す", "돌리기", "转动", "QUAY",
};

// Names one of the two gifts that menuGetFree offers together; menuGetKeys names the other. French
// words both as a gift already given, "OFFERT" and "OFFERTES", with the ending following the
// gender of the noun, so the two cannot be made from one pattern.
const LangText menuGetHoverboard = {
    "GET HOVERBOARD", "ПОЛУЧИ ХОВЕРБОРД", "HOVERBOARD OFFERT", "HOVERBOARD HOLEN", "CONSIGUE HOVERBOARD",
    "GANHA HOVERBOARD", "احصل على لوح طائر", "ホバーボードをゲット", "호버보드 받기", "领取悬浮滑板",
    "NHẬN VÁN TRƯỢT BAY",
};

const LangText menuGetKeys = {
    "GET KEYS", "ПОЛУЧИ КЛЮЧИ", "CLÉS OFFERTES", "SCHLÜSSEL HOLEN", "CONSIGUE LLAVES", "GANHA CHAVES",
    "احصل على مفاتيح", "カギをゲット", "열쇠 받기", "领取钥匙", "NHẬN CHÌA KHÓA",
};

// Equal to menuButtonShare in English and the European languages, but not everywhere: Arabic,
// Japanese, Korean and Chinese have one form for the label and another for the action. Merging the
// two constants would lose that.
const LangText menuShare = {
    "SHARE", "ПОДЕЛИТЬСЯ", "PARTAGER", "TEILEN", "COMPARTIR", "PARTILHAR", "مشاركة", "シェア", "공유", "分享", "CHIA SẺ",
};

const LangText menuButtonShare = {
    "SHARE", "ПОДЕЛИТЬСЯ", "PARTAGER", "TEILEN", "COMPARTIR", "PARTILHAR", "شارك", "シェアする", "공유하기", "去分享",
    "CHIA SẺ",
};

// Speaks to the player, and politely in French, Russian and Portuguese. menuMessageInvite speaks
// to a friend and uses the familiar form in those languages.
const LangText menuNoteShare = {
    "Share your best score with your friends and dare them to beat it!",
    "Поделитесь рекордом с друзьями и предложите его побить!",
    "Partagez votre meilleur score avec vos amis et défiez-les de le battre !",
    "Teile deinen Highscore mit Freunden und fordere sie heraus, ihn zu schlagen!",
    "¡Comparte tu récord con tus amigos y rétalos a superarlo!",
    "Partilhe o seu recorde com os amigos e desafie-os a batê-lo!",
    "شارك أفضل نتيجة لك مع أصدقائك وتحدَّهم أن يتجاوزوها!",
    "ベストスコアを友達にシェアして、挑戦してもらおう！",
    "최고 점수를 친구에게 공유하고 도전해 보게 하세요!",
    "把最高分分享给好友，看谁能超越你！",
    "Chia sẻ điểm cao nhất với bạn bè và thách họ vượt qua!",
};

const LangText menuInvite = {
    "INVITE FRIENDS", "ПРИГЛАСИ ДРУЗЕЙ", "INVITER DES AMIS", "FREUNDE EINLADEN", "INVITAR AMIGOS", "CONVIDAR AMIGOS",
    "ادعُ أصدقاءك", "友達を招待", "친구 초대", "邀请好友", "MỜI BẠN BÈ",
};

// The action alone, without the friends named in menuInvite. Japanese has the verb here and the
// bare noun in menuTitleInvite, while Chinese uses the same word for both.
const LangText menuButtonInvite = {
    "INVITE", "ПРИГЛАСИТЬ", "INVITER", "EINLADEN", "INVITAR", "CONVIDAR", "ادعُ", "招待する", "초대하기", "邀请", "MỜI",
};

// The noun, a review; menuButtonRate is the verb for giving the rating. English, like most of the
// other languages, uses two different words, so the pair should not be evened out.
const LangText menuRate = {
    "REVIEW", "ОТЗЫВ", "AVIS", "BEWERTUNG", "OPINIÓN", "AVALIAÇÃO", "التقييم", "レビュー", "리뷰", "评价", "ĐÁNH GIÁ",
};

const LangText menuButtonRate = {
    "RATE", "ОЦЕНИТЬ", "NOTER", "BEWERTEN", "VALORAR", "AVALIAR", "قيّم", "評価する", "평가하기", "去评分", "CHẤM ĐIỂM",
};

const LangText menuNoteRate = {
    "Enjoying the run? Give us a rating and tell us what you think!",
    "Нравится игра? Поставьте оценку и расскажите, что думаете!",
    "Vous aimez courir ? Donnez-nous une note et dites-nous ce que vous en pensez !",
    "Gefällt dir das Spiel? Bewerte es und sag uns deine Meinung!",
    "¿Te gusta correr? ¡Valóranos y cuéntanos qué te parece!",
    "Está a gostar? Dê-nos uma avaliação e diga-nos o que pensa!",
    "هل تستمتع باللعب؟ قيّمنا وأخبرنا برأيك!",
    "楽しんでいますか？評価と感想をお聞かせください！",
    "재미있게 즐기고 계신가요? 평점과 의견을 남겨 주세요!",
    "玩得开心吗？给我们打个分，说说你的想法吧！",
    "Bạn thấy vui chứ? Hãy chấm điểm và cho chúng tôi biết cảm nhận!",
};

// The same sentence as menuNoteKeys with the other gift in it. They are kept as two full texts
// because the gift changes the grammar around it, as in French "gratuit" here and "gratuites"
// there.
const LangText menuNoteHoverboard = {
    "Watch a short video to get a free hoverboard.",
    "Посмотрите короткое видео и получите ховерборд бесплатно.",
    "Regardez une courte vidéo pour obtenir un hoverboard gratuit.",
    "Sieh dir ein kurzes Video an und erhalte ein Hoverboard gratis.",
    "Mira un vídeo corto y consigue un hoverboard gratis.",
    "Veja um vídeo curto e ganhe um hoverboard grátis.",
    "شاهد فيديو قصيرًا لتحصل على لوح طائر مجانًا.",
    "短い動画を見てホバーボードを無料でゲット。",
    "짧은 동영상을 보고 호버보드를 무료로 받으세요.",
    "观看一段短视频，免费领取悬浮滑板。",
    "Xem một video ngắn để nhận ván trượt bay miễn phí.",
};

const LangText menuNoteKeys = {
    "Watch a short video to get free keys.",
    "Посмотрите короткое видео и получите ключи бесплатно.",
    "Regardez une courte vidéo pour obtenir des clés gratuites.",
    "Sieh dir ein kurzes Video an und erhalte Schlüssel gratis.",
    "Mira un vídeo corto y consigue llaves gratis.",
    "Veja um vídeo curto e ganhe chaves grátis.",
    "شاهد فيديو قصيرًا لتحصل على مفاتيح مجانًا.",
    "短い動画を見てカギを無料でゲット。",
    "짧은 동영상을 보고 열쇠를 무료로 받으세요.",
    "观看一段短视频，免费领取钥匙。",
    "Xem một video ngắn để nhận chìa khóa miễn phí.",
};

const LangText menuPleaseWait = {
    "Please wait!", "Подождите!", "Patientez !", "Bitte warten!", "¡Espera!", "Aguarde!", "يرجى الانتظار!",
    "お待ちください！", "잠시 기다려 주세요!", "请稍候！", "Vui lòng chờ!",
};

// Arabic, Japanese, Korean, Chinese and Vietnamese mention the tap or press, while the other
// translations only say to watch. The English is therefore not a word-for-word model for the rest.
const LangText menuClickView = {
    "Click view", "Смотреть", "Regarder", "Ansehen", "Ver ahora", "Ver agora", "اضغط للمشاهدة", "タップして見る",
    "눌러서 보기", "点击观看", "Bấm để xem",
};

const LangText menuSpeedJump = {
    "JUMP SPEED", "СКОРОСТЬ ПРЫЖКА", "VITESSE DE SAUT", "SPRUNGTEMPO", "VELOCIDAD DE SALTO", "VELOCIDADE DO SALTO",
    "سرعة القفز", "ジャンプ速度", "점프 속도", "跳跃速度", "TỐC ĐỘ NHẢY",
};

// The name says online, but the text tells the player that there is no connection, so it fits only
// while the game is offline. menuDetailsOnline goes with it and says what connecting brings.
const LangText menuTitleOnline = {
    "OFFLINE", "НЕТ СЕТИ", "HORS LIGNE", "OFFLINE", "SIN CONEXIÓN", "SEM LIGAÇÃO", "غير متصل", "オフライン",
    "오프라인", "未联网", "NGOẠI TUYẾN",
};

const LangText menuDetailsOnline = {
    "Connect to the internet to see the leaderboards and win the weekly reward.",
    "Подключитесь к интернету, чтобы видеть рейтинги и бороться за награду недели.",
    "Connectez-vous à Internet pour voir les classements et gagner la récompense de la semaine.",
    "Geh online, um die Bestenlisten zu sehen und die Wochenbelohnung zu gewinnen.",
    "Conéctate a internet para ver las clasificaciones y ganar el premio semanal.",
    "Ligue-se à internet para ver as classificações e ganhar o prémio semanal.",
    "اتصل بالإنترنت لترى لوحات الصدارة وتفوز بمكافأة الأسبوع.",
    "インターネットに接続すると、ランキングを見て週間報酬を狙えます。",
    "인터넷에 연결하면 순위표를 보고 주간 보상에 도전할 수 있습니다.",
    "连接网络即可查看排行榜并争夺每周奖励。",
    "Hãy kết nối Internet để xem bảng xếp hạng và giành phần thưởng tuần.",
};

const LangText menuInforStart = {
    "I scored", "Я набрал", "J'ai marqué", "Ich habe", "He conseguido", "Fiz", "لقد سجّلت", "私のスコアは",
    "내 점수는", "我得了", "Mình đã đạt",
};

// Written in the player's own voice, as a message to a friend. It names neither the game nor a
// place to get it, so anything of that kind has to be added by the code that sends it.
const LangText menuMessageInvite = {
    "Run with me! Get the game and try to beat my score.",
    "Бегай со мной! Установи игру и попробуй побить мой рекорд.",
    "Viens courir avec moi ! Installe le jeu et essaie de battre mon score.",
    "Lauf mit mir! Hol dir das Spiel und versuch, meinen Rekord zu knacken.",
    "¡Corre conmigo! Descarga el juego e intenta superar mi récord.",
    "Corre comigo! Instala o jogo e tenta bater o meu recorde.",
    "اركض معي! نزّل اللعبة وحاول أن تتجاوز نتيجتي.",
    "一緒に走ろう！ゲームを入れて、私のスコアを超えてみて。",
    "같이 달리자! 게임을 받고 내 점수를 넘어 봐.",
    "来和我一起跑吧！下载游戏，试试超过我的分数。",
    "Chạy cùng mình nhé! Tải game và thử vượt điểm của mình.",
};

const LangText menuTitleInvite = {
    "INVITATION", "ПРИГЛАШЕНИЕ", "INVITATION", "EINLADUNG", "INVITACIÓN", "CONVITE", "دعوة", "招待", "초대", "邀请",
    "LỜI MỜI",
};

// Lists the 36 texts in the order in which they are defined, which makes it easy to compare the
// two by eye. The vector is built on the first call and then shared, so its reference and the
// pointers in it stay good while the program runs. Each name is typed once as a string and once as
// an address; a line copied and changed in one half only would still compile and give the wrong
// text under that name.
const std::vector<NamedText>& MenuTexts() {
  static const std::vector<NamedText> texts = {
      {"menuGetFree", &menuGetFree},
      {"menuTitleWeekReward", &menuTitleWeekReward},
      {"menuDetailWeekReward", &menuDetailWeekReward},
      {"menuUpVideo", &menuUpVideo},
      {"menuMissions", &menuMissions},
      {"menuChallenge", &menuChallenge},
      {"menuTitleMissions", &menuTitleMissions},
      {"menuTitleChallenge", &menuTitleChallenge},
      {"menuNoMissions", &menuNoMissions},
      {"menuNoChallenge", &menuNoChallenge},
      {"menuNoteMissions", &menuNoteMissions},
      {"menuNoteChallenge", &menuNoteChallenge},
      {"menuTopRun", &menuTopRun},
      {"menuHero", &menuHero},
      {"menuShop", &menuShop},
      {"menuSpin", &menuSpin},
      {"menuGetHoverboard", &menuGetHoverboard},
      {"menuGetKeys", &menuGetKeys},
      {"menuShare", &menuShare},
      {"menuButtonShare", &menuButtonShare},
      {"menuNoteShare", &menuNoteShare},
      {"menuInvite", &menuInvite},
      {"menuButtonInvite", &menuButtonInvite},
      {"menuRate", &menuRate},
      {"menuButtonRate", &menuButtonRate},
      {"menuNoteRate", &menuNoteRate},
      {"menuNoteHoverboard", &menuNoteHoverboard},
      {"menuNoteKeys", &menuNoteKeys},
      {"menuPleaseWait", &menuPleaseWait},
      {"menuClickView", &menuClickView},
      {"menuSpeedJump", &menuSpeedJump},
      {"menuTitleOnline", &menuTitleOnline},
      {"menuDetailsOnline", &menuDetailsOnline},
      {"menuInforStart", &menuInforStart},
      {"menuMessageInvite", &menuMessageInvite},
      {"menuTitleInvite", &menuTitleInvite},
  };
  return texts;
}

}  // namespace AllLanguages
