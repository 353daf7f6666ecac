/*
 * Defines the title once for all includers; the strings fill LangText by position, so their order
 * matters.
 */
#include "game/lang/language_task.h"

namespace LanguageTask {

const LangText taskTitleBonus = {
    "COMPLETE 10 TASKS",
    "ВЫПОЛНИ 10 ЗАДАНИЙ",
    "ACCOMPLIS 10 TÂCHES",
    "ERFÜLLE 10 AUFGABEN",
    "COMPLETA 10 TAREAS",
    "CONCLUI 10 TAREFAS",
    "أكمل 10 مهام",
    "タスクを10個達成",
    "과제 10개 완료",
    "完成10个任务",
    "HOÀN THÀNH 10 NHIỆM VỤ",
};

}  // namespace LanguageTask
