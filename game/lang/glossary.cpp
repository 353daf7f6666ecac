// The glossary. Each language's first form is the name a new text uses; the others are its plural
// or grammatical forms. "Safe Box", "Safes" and "Mystery Chest" of the task texts are the mystery
// box; a "Vacuum" or "Diamond Vacuum" is the diamond magnet.
//
// Language order after English: Russian, French, German, Spanish, Portuguese, Arabic, Japanese,
// Korean, Chinese, Vietnamese.
#include "game/lang/glossary.h"

namespace Glossary {

const std::vector<Term>& Terms() {
  static const std::vector<Term> terms = {
      {"diamond(?!s? vacuum)",
       {"алмаз", "diamant", "diamant", "diamante", "diamante", "ماس", "ダイヤ", "다이아몬드", "钻石", "kim cương"}},
      {"\\bkeys?\\b",
       {"ключ", "clé", "schlüssel", "llave", "chave", "مفتاح|مفاتيح", "カギ", "열쇠", "钥匙", "chìa khóa"}},
      {"hoverboard",
       {"ховерборд", "hoverboard", "hoverboard", "hoverboard", "hoverboard",
        "لوح طائر|ألواح طائرة|لوحًا طائرًا|اللوح الطائر|الألواح الطائرة", "ホバーボード", "호버보드", "悬浮滑板",
        "ván trượt bay"}},
      {"head start",
       {"быстрый старт|быстрые старты", "départ éclair|départs éclair", "blitzstart", "salida rápida|salidas rápidas",
        "arranque rápido|arranques rápidos", "انطلاقة سريعة|انطلاقات سريعة", "ヘッドスタート", "헤드 스타트", "冲刺起跑",
        "khởi đầu nhanh"}},
      {"score booster",
       {"усилител", "booster", "punkte-booster", "potenciador", "multiplicador", "معزّز", "スコアブースター",
        "점수 부스터", "得分加成", "tăng điểm"}},
      {"mystery box|mystery chest|safe box|\\bsafes\\b",
       {"таинственный ящик|таинственных ящик", "boîte mystère|boîtes mystère", "überraschungsbox",
        "caja misteriosa|cajas misteriosas", "caixa mistério|caixas mistério", "صندوق غموض|صناديق غموض|صندوق الغموض",
        "ミステリーボックス", "미스터리 박스", "神秘宝箱", "hộp bí ẩn"}},
      {"wheel spin|wheel of luck",
       {"колес", "roue", "glücksrad", "ruleta", "roda", "عجلة|العجلة", "ルーレット", "룰렛", "转盘",
        "lượt quay|vòng quay"}},
      {"scratch card",
       {"скретч-карт", "carte à gratter|cartes à gratter", "rubbellos", "rasca y gana", "raspadinha",
        "بطاقة خدش|بطاقة الخدش", "スクラッチカード", "스크래치 카드", "刮刮卡", "thẻ cào"}},
      {"\\bmissions?\\b",
       {"мисси", "mission", "mission", "misi", "missão|missões", "هدف|أهداف|الهدف|الأهداف", "ミッション", "미션",
        "目标", "mục tiêu"}},
      {"challenge",
       {"испытани", "défi", "herausforderung", "desafío", "desafio", "تحد|التحدي|تحديات", "チャレンジ", "도전", "挑战",
        "thử thách"}},
      {"\\btasks?\\b",
       {"задани", "tâche", "aufgabe", "tarea", "tarefa", "مهمة|مهام|المهمة|المهام", "タスク", "과제", "任务",
        "nhiệm vụ"}},
  };
  return terms;
}

}  // namespace Glossary
