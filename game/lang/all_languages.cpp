/*
 * Holds the language lists and the general texts, and hands out a string or a font by language
 * index. One shared order ties it together: position i means the same language in the lists, in
 * each LangText and in the font lists. SupportedIndexOf turns a short code into that index, which
 * Text, FontA and FontB then take. Sentences containing the game's name or the invitation bonus
 * are joined on their first call and kept. EveryText, EveryTable and EveryBuiltText gather
 * pointers to the strings, so that a check can walk the table.
 */
#include "game/lang/all_languages.h"

#include <cassert>

#include "game/state/modules_run.h"

namespace AllLanguages {

// Order of every list: English, Russian, French, German, Spanish, Portuguese, Arabic, Japanese,
// Korean, Chinese, Vietnamese.

const std::string gameName = "Mizzletrek";

// A surplus entry does not compile, but a missing one does: the later names move up a place and
// the last becomes an empty string. The same holds for the other lists and texts here.
const std::array<std::string, kLanguageCount> listLanguage = {
    "English", "Русский", "Français", "Deutsch", "Español", "Português", "عربى", "日本語", "한국어", "中文", "Tiếng Việt",
};
// These are the table's own codes, not always the usual language codes: Arabic is "SA" and
// Japanese "JP", so a device's "ja" has to be mapped first. As they are saved, changing one makes
// an older saved choice unknown.
const std::array<std::string, kLanguageCount> listLangShort = {
    "EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN",
};
// Not const, unlike its neighbours: a flag cleared here takes effect at the next SupportedIndexOf.
// Text does not look at it and still returns strings of a language that is switched off.
std::array<bool, kLanguageCount> listSupport = {
    true, true, true, true, true, true, true, true, true, true, true,
};
// For display only. Some differ from the short codes, such as "VI" here against "VN" above, so a
// badge cannot be used for a lookup.
const std::array<std::string, kLanguageCount> listLangBadge = {
    "EN", "РУ", "FR", "DE", "ES", "PT", "ع", "日", "한", "中", "VI",
};

// The match is exact, including case: "FR" gives 2, while "fr" gives -1. A known language that is
// switched off also gives -1, so the caller has to choose a fallback before using the result as an
// index.
int SupportedIndexOf(const std::string& code) {
  for (int i = 0; i < kLanguageCount; ++i)
    if (listLangShort[static_cast<size_t>(i)] == code && listSupport[static_cast<size_t>(i)]) return i;
  return -1;
}

// Returns a reference into the key and copies nothing, so the key must outlive the result.
const std::string& Text(const LangText& key, int index) {
  assert(index >= 0 && index < kLanguageCount && "language index out of range");
  // Where asserts are compiled out, a bad index such as -1 or 11 falls back to 0, English, instead
  // of reading outside the array.
  if (index < 0 || index >= kLanguageCount) index = 0;
  return key[static_cast<size_t>(index)];
}

namespace {
// Null for a negative index, and for a list that is empty or shorter than the languages. Unlike
// Text there is no fallback to English, so callers must be ready for null.
std::shared_ptr<mz::Font> FontAt(const std::vector<std::shared_ptr<mz::Font>>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}
}  // namespace

// The list is read at each call, so a null obtained before the lists are filled should not be
// kept; ask again later.
std::shared_ptr<mz::Font> FontA(int index) { return FontAt(listFontLangA, index); }
std::shared_ptr<mz::Font> FontB(int index) { return FontAt(listFontLangB, index); }

// ---- texts -----------------------------------------------------------------------------------

const LangText menuWaitMoment = {
    "Wait a moment...",
    "Подождите немного...",
    "Un instant...",
    "Einen Moment bitte...",
    "Espera un momento...",
    "Aguarde um momento...",
    "انتظر لحظة...",
    "少々お待ちください...",
    "잠시만 기다려 주세요...",
    "请稍候...",
    "Vui lòng chờ một chút...",
};

const LangText topNoName = {
    "No name",
    "Без имени",
    "Sans nom",
    "Kein Name",
    "Sin nombre",
    "Sem nome",
    "بلا اسم",
    "名前なし",
    "이름 없음",
    "无名玩家",
    "Không tên",
};

// Written without trailing dots, unlike menuWaitMoment, because the dots are animated by the code
// that shows it.
const LangText topLoading = {
    "Loading",
    "Загрузка",
    "Chargement",
    "Wird geladen",
    "Cargando",
    "A carregar",
    "جارٍ التحميل",
    "読み込み中",
    "불러오는 중",
    "加载中",
    "Đang tải",
};

// Neighbouring literals join into one string, and only a comma ends a language. A comma lost
// between two languages would still compile: the two texts would merge, the later ones would move
// up and Vietnamese would be empty. The wording counts and names three permissions, so a change in
// what is asked for touches all 11 entries.
const LangText notifiPermission = {
    "The game will now ask for three permissions: storage, to keep your progress; location, to show "
    "your country on the leaderboards; and phone state, to recognise your device. You can refuse any "
    "of them and still play.",
    "Сейчас игра запросит три разрешения: доступ к хранилищу, чтобы сохранять ваш прогресс; к "
    "местоположению, чтобы показывать вашу страну в таблицах лидеров; и к состоянию телефона, чтобы "
    "узнавать ваше устройство. Можно отказаться от любого из них и всё равно играть.",
    "Le jeu va vous demander trois autorisations : le stockage, pour garder votre progression ; la "
    "localisation, pour afficher votre pays dans les classements ; et l'état du téléphone, pour "
    "reconnaître votre appareil. Vous pouvez refuser et jouer quand même.",
    "Das Spiel fragt jetzt nach drei Berechtigungen: Speicher, um deinen Fortschritt zu sichern; "
    "Standort, um dein Land in den Bestenlisten zu zeigen; und Telefonstatus, um dein Gerät zu "
    "erkennen. Du kannst jede davon ablehnen und trotzdem spielen.",
    "El juego te pedirá ahora tres permisos: almacenamiento, para guardar tu progreso; ubicación, para "
    "mostrar tu país en las clasificaciones; y estado del teléfono, para reconocer tu dispositivo. "
    "Puedes rechazar cualquiera de ellos y seguir jugando.",
    "O jogo vai agora pedir três permissões: armazenamento, para guardar o seu progresso; "
    "localização, para mostrar o seu país nas classificações; e estado do telefone, para reconhecer o "
    "seu aparelho. Pode recusar qualquer uma delas e continuar a jogar.",
    "ستطلب اللعبة الآن ثلاثة أذونات: التخزين لحفظ تقدّمك، والموقع لإظهار بلدك في لوحات الصدارة، "
    "وحالة الهاتف للتعرّف على جهازك. يمكنك رفض أيٍّ منها ومواصلة اللعب.",
    "これから3つの権限を求めます。進行状況を保存するためのストレージ、ランキングに国を表示するための位置情報、"
    "端末を識別するための電話の状態です。どれを拒否してもプレイできます。",
    "이제 게임에서 세 가지 권한을 요청합니다. 진행 상황을 저장하기 위한 저장공간, 순위표에 국가를 표시하기 위한 "
    "위치, 기기를 식별하기 위한 전화 상태입니다. 어떤 권한을 거부해도 게임을 할 수 있습니다.",
    "游戏将申请三项权限：存储，用于保存你的进度；位置，用于在排行榜上显示你的国家；电话状态，用于识别你的设备。"
    "拒绝任何一项都不影响游戏。",
    "Trò chơi sẽ xin ba quyền: bộ nhớ, để lưu tiến trình của bạn; vị trí, để hiển thị quốc gia của bạn "
    "trên bảng xếp hạng; và trạng thái điện thoại, để nhận diện thiết bị. Bạn có thể từ chối bất kỳ "
    "quyền nào mà vẫn chơi được.",
};

const LangText notifiButNext = {
    "NEXT", "ДАЛЕЕ", "SUIVANT", "WEITER", "SIGUIENTE", "SEGUINTE", "التالي", "次へ", "다음", "下一步", "TIẾP TỤC",
};

// Promises further attempts, so it suits a failure that is retried. When saving is off for the
// whole session, notifiSaveOff is the one to show.
const LangText notifiSaveFailed = {
    "Your progress cannot be saved right now. The game keeps trying.",
    "Сейчас не удаётся сохранить ваш прогресс. Игра продолжает попытки.",
    "Impossible d'enregistrer votre progression pour le moment. Le jeu réessaie.",
    "Dein Fortschritt kann gerade nicht gespeichert werden. Das Spiel versucht es weiter.",
    "Ahora no se puede guardar tu progreso. El juego sigue intentándolo.",
    "Não é possível guardar o seu progresso agora. O jogo continua a tentar.",
    "تعذّر حفظ تقدّمك الآن. تواصل اللعبة المحاولة.",
    "現在、進行状況を保存できません。ゲームは保存を再試行します。",
    "지금은 진행 상황을 저장할 수 없습니다. 게임이 계속 다시 시도합니다.",
    "暂时无法保存你的进度。游戏会继续尝试。",
    "Hiện không thể lưu tiến trình của bạn. Trò chơi sẽ tiếp tục thử lại.",
};

const LangText notifiSaveOff = {
    "Your saved progress could not be read. This session will not be saved.",
    "Не удалось прочитать сохранённый прогресс. Эта сессия не будет сохранена.",
    "Votre progression enregistrée est illisible. Cette session ne sera pas enregistrée.",
    "Dein gespeicherter Fortschritt konnte nicht gelesen werden. Diese Sitzung wird nicht gespeichert.",
    "No se pudo leer tu progreso guardado. Esta sesión no se guardará.",
    "Não foi possível ler o seu progresso guardado. Esta sessão não será guardada.",
    "تعذّرت قراءة تقدّمك المحفوظ. لن تُحفظ هذه الجلسة.",
    "保存された進行状況を読み込めませんでした。今回のプレイは保存されません。",
    "저장된 진행 상황을 읽을 수 없습니다. 이번 플레이는 저장되지 않습니다.",
    "无法读取已保存的进度。本次游戏不会被保存。",
    "Không đọc được tiến trình đã lưu. Lần chơi này sẽ không được lưu.",
};

// ---- built texts ----------------------------------------------------------------------------------
// Each is made on its first call, so it reads Modules after Modules is set up, whatever the order in
// which the files' statics start. The reminder's title, notifiTitle, is in all_languages_notify.cpp.

namespace {

// Puts the same middle between each language's two halves. No spaces are added, so the halves must
// bring their own: English has one before "diamonds", while Japanese needs none.
LangText Join(const LangText& before, const std::string& middle, const LangText& after) {
  LangText out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = before[i] + middle + after[i];
  return out;
}

}  // namespace

// The bonus is read once, at the first call; a later change to it does not reach the text. With a
// bonus of 20 the English reads "(20 diamonds/ friend)". The colour tag opens in the first half
// and closes in the second, so a translation has to keep both.
const LangText& menuNoteInvite() {
  static const LangText text = Join(
      {
          "Send out invitations to your friends <color=green>(",
          "Приглашайте друзей <color=green>(",
          "Invitez vos amis <color=green>(",
          "Lade deine Freunde ein <color=green>(",
          "Invita a tus amigos <color=green>(",
          "Convide os seus amigos <color=green>(",
          "أرسل دعوات إلى أصدقائك <color=green>(",
          "友達を招待しよう<color=green>（友達ひとりにつきダイヤ",
          "친구를 초대하세요 <color=green>(친구 한 명당 다이아몬드 ",
          "邀请好友<color=green>（每位好友",
          "Gửi lời mời đến bạn bè <color=green>(",
      },
      std::to_string(Modules::coinBonusInvite),
      {
          " diamonds/ friend)</color>. The more friends you invite, the more diamonds you will get.",
          " алмазов за друга)</color>. Чем больше друзей, тем больше алмазов!",
          " diamants par ami)</color>. Plus vous invitez d'amis, plus vous gagnez de diamants.",
          " Diamanten pro Freund)</color>. Je mehr Freunde du einlädst, desto mehr Diamanten bekommst du.",
          " diamantes por amigo)</color>. Cuantos más amigos invites, más diamantes tendrás.",
          " diamantes por amigo)</color>. Quanto mais amigos convidar, mais diamantes recebe.",
          " ماسة لكل صديق)</color>. كلما دعوت أصدقاء أكثر، ربحت ماسات أكثر.",
          "個）</color>。招待するほどダイヤが増えます。",
          "개)</color>. 많이 초대할수록 다이아몬드를 더 받아요.",
          "颗钻石）</color>。邀请越多，钻石越多。",
          " kim cương/người bạn)</color>. Mời càng nhiều bạn, càng nhận nhiều kim cương.",
      });
  return text;
}

// The name opens the sentence, so the first halves are empty except in Vietnamese, which puts
// "Game " before it. The English result starts "Mizzletrek is a fun".
const LangText& menuInforDetail() {
  static const LangText text = Join(
      {"", "", "", "", "", "", "", "", "", "", "Game "}, gameName,
      {
          " is a fun, addicting, endless running game.",
          " — весёлый бесконечный раннер, от которого не оторваться.",
          " est un jeu de course sans fin, fun et addictif.",
          " ist ein witziges Endlos-Laufspiel, das süchtig macht.",
          " es un juego de correr sin fin, divertido y adictivo.",
          " é um jogo de corrida sem fim, divertido e viciante.",
          " لعبة جري لا نهائية، ممتعة ولا تُقاوَم.",
          "は、楽しくてやみつきになるエンドレスランゲームです。",
          "은(는) 재미있고 중독성 있는 끝없는 달리기 게임입니다.",
          "是一款有趣又上瘾的无尽跑酷游戏。",
          " là trò chơi chạy vô tận vui nhộn, gây nghiện.",
      });
  return text;
}

// Begins with the unit word and no space, so a gap after the score must come from the text placed
// before it. In Japanese, Korean and Chinese the bracket opened in the first half is closed in the
// second.
const LangText& menuInforEnd() {
  static const LangText text = Join(
      {
          "points, in ",
          "очков в ",
          "points dans ",
          "Punkte in ",
          "puntos en ",
          "pontos no ",
          "نقطة في ",
          "点でした（",
          "점이에요 (",
          "分（",
          "điểm trong ",
      },
      gameName,
      {
          ", what about you?",
          ", а ты?",
          ", et toi ?",
          " erreicht, und du?",
          ", ¿y tú?",
          ", e tu?",
          "، فماذا عنك؟",
          "）。あなたは？",
          "). 당신은요?",
          "），你呢？",
          ", còn bạn thì sao?",
      });
  return text;
}

// The list is built once, by the lambda on the first call. It stores addresses, not copies, which
// works because the texts live as long as the program.
const std::vector<NamedText>& EveryText() {
  static const std::vector<NamedText> all = [] {
    std::vector<NamedText> texts = {
        {"menuWaitMoment", &menuWaitMoment},     {"topNoName", &topNoName},
        {"topLoading", &topLoading},             {"notifiPermission", &notifiPermission},
        {"notifiButNext", &notifiButNext},       {"notifiSaveFailed", &notifiSaveFailed},
        {"notifiSaveOff", &notifiSaveOff},
    };
    // Walks the addresses of the areas' lists, so no list is copied just to be read. A new area
    // has to be added here, or a check over the table will miss its texts.
    for (const std::vector<NamedText>* area : {&RunTexts(), &SettingTexts(), &NotifyTexts(), &MenuTexts(),
                                                   &TopTexts(), &PrizeTexts(),
                                                   &ShopTexts(), &ItemTexts(), &HeroTexts(), &BagTexts()})
      texts.insert(texts.end(), area->begin(), area->end());
    return texts;
  }();
  return all;
}

// Each entry is a pointer to the first row plus a row count, so rows[2][0] is the English text for
// reward kind 2. The count is 6 for both tables.
const std::vector<NamedTable>& EveryTable() {
  static const std::vector<NamedTable> all = {
      {"otherNameItemBonus", otherNameItemBonus.data(), otherNameItemBonus.size()},
      {"otherInfoItemBonus", otherInfoItemBonus.data(), otherInfoItemBonus.size()},
  };
  return all;
}

// Calling this builds the texts, which fixes the invitation bonus in them, so Modules must be set
// up first. The list is returned by value, but its pointers lead to the functions' own statics and
// stay valid.
std::vector<NamedText> EveryBuiltText() {
  return {{"menuNoteInvite", &menuNoteInvite()},
          {"menuInforDetail", &menuInforDetail()},
          {"menuInforEnd", &menuInforEnd()},
          {"notifiTitle", &notifiTitle()}};
}

}  // namespace AllLanguages
