<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>dstructs</name>
    <message id="ErrorEmpty">
        <source>Struct is empty</source>
    </message>
    <message id="ErrorFull">
        <source>Struct is full</source>
    </message>
    <message id="ErrorNoMemory">
        <source>No memory avaible</source>
    </message>
    <message id="CommandTake">
        <source>Достать</source>
    </message>
    <message id="CommandShowStack">
        <source>Стек</source>
    </message>
    <message id="CommandShowQueue">
        <source>Очередь</source>
    </message>
    <message id="CommandShowSystem">
        <source>Система стеков</source>
    </message>
    <message id="CommandPreviousStack">
        <source>Предыдущий стек</source>
    </message>
    <message id="CommandNextStack">
        <source>Следующий стек</source>
    </message>
    <message id="CommandMethod0">
        <source>Метод 1: поровну</source>
    </message>
    <message id="CommandMethod1">
        <source>Метод 2: тенденции роста</source>
    </message>
    <message id="CommandMethod2">
        <source>Метод 3: комбинированный</source>
    </message>
    <message id="CommandMethod3">
        <source>Метод 4: адаптивный</source>
    </message>
    <message id="CommandUndo">
        <source>Отменить</source>
    </message>
    <message id="CommandRedo">
        <source>Повторить</source>
    </message>
    <message id="CommandExplain">
        <source>Объяснить перепаковку…</source>
    </message>
    <message id="CommandHistory">
        <source>История…</source>
    </message>
    <message id="CommandSaveChain">
        <source>Сохранить цепочку…</source>
    </message>
    <message id="CommandSaveMap">
        <source>Сохранить карту памяти…</source>
    </message>
    <message id="MenuHint">
        <source>Правая кнопка мыши — меню: объяснение перепаковки, история, сохранение картинок</source>
    </message>
    <message id="LanguageMenu">
        <source>Язык</source>
    </message>
    <message id="LanguageRussian">
        <source>Русский</source>
    </message>
    <message id="LanguageEnglish">
        <source>English</source>
    </message>
    <message id="RepackingTitle">
        <source>Перепаковка</source>
    </message>
    <message id="NoRepackingYet">
        <source>Перепаковок ещё не было</source>
    </message>
    <message id="Earlier">
        <source>◀ Раньше</source>
    </message>
    <message id="Later">
        <source>Позже ▶</source>
    </message>
    <message id="Play">
        <source>▶ Пуск</source>
    </message>
    <message id="Pause">
        <source>❚❚ Пауза</source>
    </message>
    <message id="Speed">
        <source>Скорость:</source>
    </message>
    <message id="Moves">
        <source>Перемещения:</source>
    </message>
    <message id="Before">
        <source>До перепаковки</source>
    </message>
    <message id="After">
        <source>После перепаковки</source>
    </message>
    <message id="HistoryTitle">
        <source>История</source>
    </message>
    <message id="Close">
        <source>Закрыть</source>
    </message>
    <message id="CommandAdd">
        <source>Добавить</source>
    </message>
    <message id="Follow">
        <source>Показывать новые перепаковки</source>
    </message>
    <message id="HistoryStart">
        <source>Начало</source>
    </message>
    <message id="RecordOfCount">
        <source>%1 из %2</source>
    </message>
    <message id="StepBack">
        <source>◀ Шаг (←)</source>
    </message>
    <message id="StepForward">
        <source>Шаг (→) ▶</source>
    </message>
    <message id="SavePicture">
        <source>Сохранить картинку… (Ctrl+S)</source>
    </message>
    <message id="SaveRepackingTitle">
        <source>Сохранить перепаковку: до и после</source>
    </message>
    <message id="UndoButton">
        <source>◀ Отменить (Ctrl+Z)</source>
    </message>
    <message id="RedoButton">
        <source>Повторить (Ctrl+Y) ▶</source>
    </message>
    <message id="SaveCsv">
        <source>Сохранить CSV… (Ctrl+S)</source>
    </message>
    <message id="SaveHistoryTitle">
        <source>Сохранить историю</source>
    </message>
    <message id="SaveChainTitle">
        <source>Сохранить цепочку</source>
    </message>
    <message id="SaveMapTitle">
        <source>Сохранить карту памяти</source>
    </message>
    <message id="SaveChainAs">
        <source>Сохранить цепочку как</source>
    </message>
    <message id="SaveMapAs">
        <source>Сохранить карту памяти как</source>
    </message>
    <message id="SaveFailed">
        <source>Не удалось сохранить файл</source>
    </message>
    <message id="WriteError">
        <source>ошибка записи</source>
    </message>
    <message id="StackCaption">
        <source>Стек</source>
    </message>
    <message id="QueueCaption">
        <source>Очередь</source>
    </message>
    <message id="SystemCaption">
        <source>Стек № %1</source>
    </message>
    <message id="Done">
        <source>Готово</source>
    </message>
    <message id="Repacked">
        <source>Перепаковка</source>
    </message>
    <message id="StructureStack">
        <source>Структура: стек</source>
    </message>
    <message id="StructureQueue">
        <source>Структура: очередь</source>
    </message>
    <message id="StructureSystem">
        <source>Структура: система стеков</source>
    </message>
    <message id="ActiveStack">
        <source>Активный стек № %1</source>
    </message>
    <message id="MethodNumber">
        <source>Метод %1</source>
    </message>
    <message id="MethodName0">
        <source>поровну</source>
    </message>
    <message id="MethodName1">
        <source>тенденции роста</source>
    </message>
    <message id="MethodName2">
        <source>комбинированный</source>
    </message>
    <message id="MethodName3">
        <source>адаптивный</source>
    </message>
    <message id="Timer1Prefix">
        <source>Таймер 1: %1</source>
    </message>
    <message id="Timer2Prefix">
        <source>Таймер 2: %1</source>
    </message>
    <message id="AddToStack">
        <source>Добавить %1 в стек</source>
    </message>
    <message id="AddToQueue">
        <source>Добавить %1 в очередь</source>
    </message>
    <message id="AddToSystem">
        <source>Добавить %1 в стек № %2</source>
    </message>
    <message id="TakeFromStack">
        <source>Достать из стека</source>
    </message>
    <message id="TakeFromQueue">
        <source>Достать из очереди</source>
    </message>
    <message id="TakeFromSystem">
        <source>Достать из стека № %1</source>
    </message>
    <message id="CsvNumber">
        <source>№</source>
    </message>
    <message id="CsvAction">
        <source>Действие</source>
    </message>
    <message id="CsvOutcome">
        <source>Результат</source>
    </message>
    <message id="CsvApplied">
        <source>Применено</source>
    </message>
    <message id="Yes">
        <source>да</source>
    </message>
    <message id="No">
        <source>нет</source>
    </message>
    <message id="PageStepBack">
        <source>◀ Шаг</source>
    </message>
    <message id="PageStepForward">
        <source>Шаг ▶</source>
    </message>
    <message id="SavePng">
        <source>Сохранить PNG…</source>
    </message>
    <message id="SaveSvg">
        <source>Сохранить SVG…</source>
    </message>
    <message id="PageSaveCsv">
        <source>Сохранить CSV…</source>
    </message>
    <message id="SaveTitle">
        <source>Сохранить</source>
    </message>
    <message id="Cancel">
        <source>Отмена</source>
    </message>
    <message id="FrameOfCount">
        <source>кадр %1 из %2</source>
    </message>
    <message id="NoDisplay">
        <source>dstructs: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set). Start it in a desktop session, or serve the web edition with ./run.sh --web and open it in a browser.</source>
    </message>
    <message id="LangUsage">
        <source>dstructs: --lang принимает ru или en</source>
    </message>
    <message id="ClipCannotOpen">
        <source>Cannot open AVI</source>
    </message>
    <message id="ClipFileInFolder">
        <source>File &quot;%1&quot; in folder &quot;%2&quot;: %3</source>
    </message>
    <message id="ClipNoError">
        <source>no error</source>
    </message>
    <message id="ClipMissing">
        <source>there is no such file</source>
    </message>
    <message id="ClipNotAFile">
        <source>it is a folder or a device, not a file</source>
    </message>
    <message id="ClipUnreadable">
        <source>the file cannot be read (no permission, or a read error)</source>
    </message>
    <message id="ClipFileTooLarge">
        <source>the file is over %1 MiB, far larger than a logo</source>
    </message>
    <message id="ClipNotAvi">
        <source>the file is not an AVI clip</source>
    </message>
    <message id="ClipDamaged">
        <source>the clip is damaged: its chunks or frames are cut short or inconsistent</source>
    </message>
    <message id="ClipUnsupported">
        <source>the clip's video is in a form the program does not play (only uncompressed 8- or 24-bit, or RLE8)</source>
    </message>
    <message id="ClipTooLarge">
        <source>the clip is far larger than a logo: too many pixels or frames (a picture may be at most %1 x %2)</source>
    </message>
    <message id="ClipUnknownError">
        <source>unknown error</source>
    </message>
    <message id="ModuleFailed">
        <source>The program could not start: its WebAssembly module did not load (%1). Reload the page; if this message stays, the page is incomplete on the server.</source>
    </message>
    <message id="PageLanguage">
        <source>Язык:</source>
    </message>
    <!-- The companions for a screen reader and the keyboard -->
    <message id="HistoryLineCurrent">
        <source>текущее состояние</source>
    </message>
    <message id="HistoryLineUndone">
        <source>отменено</source>
    </message>
    <message id="PanelMoveHint">
        <source>Стрелки перемещают панель, с Shift — дальше; Escape закрывает её.</source>
    </message>
</context>
</TS>
