#pragma once

// The program's fixed texts outside the layout, UTF-8.

// The program's home page, named in the status bar and in the version message; a macro so both
// texts can be spliced at compile time.
#define TIRVEL_HOME_PAGE "http://tirvel.example.org"

namespace messages {

// Each initial is joined to its surname by a no-break space, so that a wrapped line never parts
// them.
inline constexpr const char *kVersion =
    "Автор: Ковригин\u00a0С. Программирование: Лапшин\u00a0Д., Бурцев\u00a0А. "
    "(a.burtsev@example.org)  и Ковригин\u00a0С. Новые версии программы вы всегда найдёте "
    "на " TIRVEL_HOME_PAGE;

inline constexpr const char *kThanks = "Особая благодарность: Сомову\u00a0В., Рябининой\u00a0О.";

inline constexpr const char *kWarning =
    "Господа ! Помните - в учебнике по судебной медицине написано, что 400 гр. единоразового "
    "приема водки ведет к смертельному исходу ";

inline constexpr const char *kNotYetKnown = "ПОКА НЕ ИЗВЕСТНО";

inline constexpr const char *kStatusHomePage = "Новые версии программы на " TIRVEL_HOME_PAGE "    ";

} // namespace messages
