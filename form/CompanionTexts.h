#pragma once

#include <string>

namespace FORM {

// The captions of the companion windows ("Перепаковка", "История") that the window and the page
// both show, named once. Keys a front-end adds to a caption (the desktop's arrows, Ctrl+S) are
// the front-end's.
inline constexpr const char* RepackingTitle = "Перепаковка";
inline constexpr const char* NoRepackingYet = "Перепаковок ещё не было";
inline constexpr const char* EarlierCaption = "◀ Раньше";
inline constexpr const char* LaterCaption = "Позже ▶";
inline constexpr const char* PlayCaption = "▶ Пуск";
inline constexpr const char* PauseCaption = "❚❚ Пауза";
inline constexpr const char* SpeedCaption = "Скорость:";
inline constexpr const char* MovesCaption = "Перемещения:";
// The choice between showing each new repacking as it comes and staying on the one shown.
inline constexpr const char* FollowCaption = "Показывать новые перепаковки";
inline constexpr const char* BeforeCaption = "До перепаковки";
inline constexpr const char* AfterCaption = "После перепаковки";
inline constexpr const char* HistoryTitle = "История";
inline constexpr const char* HistoryStart = "Начало";

// "3 из 7": the record shown, counted from 1, of those kept.
inline std::string RecordOfCount(int Record, int Count)
{
    return std::to_string(Record + 1) + " из " + std::to_string(Count);
}

} // namespace FORM
