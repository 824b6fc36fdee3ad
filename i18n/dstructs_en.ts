<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>TForm1</name>
    <message>
        <source>Работа с динамическими структурами данных</source>
        <translation>Working with dynamic data structures</translation>
    </message>
    <message>
        <source>Стек</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>Число эл-в С.Д.:</source>
        <translation>Elements in it:</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Случайное значение</source>
        <translation>Random value</translation>
    </message>
    <message>
        <source>Достать</source>
        <translation>Take</translation>
    </message>
    <message>
        <source>Автоматическая вставка и выборка элементов С.Д.</source>
        <translation>Automatic adding and taking of elements</translation>
    </message>
    <message>
        <source>Макс. число эл-в:</source>
        <translation>Max. elements:</translation>
    </message>
    <message>
        <source>Вставка/извлечение:</source>
        <translation>Add/take:</translation>
    </message>
    <message>
        <source>Быстрее/Медленнее:</source>
        <translation>Faster/slower:</translation>
    </message>
    <message>
        <source>Вкл./Выкл.</source>
        <translation>On/Off</translation>
    </message>
    <message>
        <source>Управление системой N стеков</source>
        <translation>Control of the system of N stacks</translation>
    </message>
    <message>
        <source>Исп-е общей памяти:</source>
        <translation>Shared memory used:</translation>
    </message>
    <message>
        <source>Выбор активного стека:</source>
        <translation>Active stack:</translation>
    </message>
    <message>
        <source>Кол-во перепаковок:</source>
        <translation>Repackings:</translation>
    </message>
    <message>
        <source>Методы распределения памяти между стеками:</source>
        <translation>Methods of sharing memory among the stacks:</translation>
    </message>
    <message>
        <source>Гипотеза &quot;сохранение локальных тенденций роста&quot;;</source>
        <translation>Hypothesis &quot;local growth trends persist&quot;;</translation>
    </message>
    <message>
        <source>Распределение памяти по комбинированной схеме;</source>
        <translation>Memory shared by a combined scheme;</translation>
    </message>
    <message>
        <source>Распределение памяти по адаптивной схеме подбора пар-ров.</source>
        <translation>Memory shared by adaptively fitted parameters.</translation>
    </message>
    <message>
        <source>Память распределяется всем стекам поровну;</source>
        <translation>Memory shared equally among all stacks;</translation>
    </message>
    <message>
        <source>Автоматическая динамика системы N стеков</source>
        <translation>Automatic dynamics of the system of N stacks</translation>
    </message>
    <message>
        <source>Структуры данных:</source>
        <translation>Data structures:</translation>
    </message>
    <message>
        <source>Система N стеков;</source>
        <translation>System of N stacks;</translation>
    </message>
    <message>
        <source>Очередь;</source>
        <translation>Queue;</translation>
    </message>
    <message>
        <source>Стек;</source>
        <translation>Stack;</translation>
    </message>
    <message>
        <source>Значение для добавления</source>
        <translation>Value to add</translation>
    </message>
    <message>
        <source>Извлечённое значение</source>
        <translation>Value taken</translation>
    </message>
    <message>
        <source>Исп-е общей памяти, %</source>
        <translation>Shared memory in use, %</translation>
    </message>
    <message>
        <source>Номер активного стека</source>
        <translation>Active stack's number</translation>
    </message>
    <message>
        <source>Изображение структуры</source>
        <translation>Picture of the structure</translation>
    </message>
    <message>
        <source>Карта общей памяти</source>
        <translation>Map of the shared memory</translation>
    </message>
    <message>
        <source>Кол-во перепаковок, шкала</source>
        <translation>Repackings, scale</translation>
    </message>
</context>
<context>
    <name>dstructs</name>
    <message id="ErrorEmpty">
        <source>Struct is empty</source>
        <translation>The structure is empty</translation>
    </message>
    <message id="ErrorFull">
        <source>Struct is full</source>
        <translation>The structure is full</translation>
    </message>
    <message id="ErrorNoMemory">
        <source>No memory avaible</source>
        <translation>No memory available</translation>
    </message>
    <message id="CommandTake">
        <source>Достать</source>
        <translation>Take</translation>
    </message>
    <message id="CommandShowStack">
        <source>Стек</source>
        <translation>Stack</translation>
    </message>
    <message id="CommandShowQueue">
        <source>Очередь</source>
        <translation>Queue</translation>
    </message>
    <message id="CommandShowSystem">
        <source>Система стеков</source>
        <translation>System of stacks</translation>
    </message>
    <message id="CommandPreviousStack">
        <source>Предыдущий стек</source>
        <translation>Previous stack</translation>
    </message>
    <message id="CommandNextStack">
        <source>Следующий стек</source>
        <translation>Next stack</translation>
    </message>
    <message id="CommandMethod0">
        <source>Метод 1: поровну</source>
        <translation>Method 1: equal shares</translation>
    </message>
    <message id="CommandMethod1">
        <source>Метод 2: тенденции роста</source>
        <translation>Method 2: growth trends</translation>
    </message>
    <message id="CommandMethod2">
        <source>Метод 3: комбинированный</source>
        <translation>Method 3: combined</translation>
    </message>
    <message id="CommandMethod3">
        <source>Метод 4: адаптивный</source>
        <translation>Method 4: adaptive</translation>
    </message>
    <message id="CommandUndo">
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message id="CommandRedo">
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message id="CommandExplain">
        <source>Объяснить перепаковку…</source>
        <translation>Explain the repacking…</translation>
    </message>
    <message id="CommandHistory">
        <source>История…</source>
        <translation>History…</translation>
    </message>
    <message id="CommandSaveChain">
        <source>Сохранить цепочку…</source>
        <translation>Save the chain…</translation>
    </message>
    <message id="CommandSaveMap">
        <source>Сохранить карту памяти…</source>
        <translation>Save the memory map…</translation>
    </message>
    <message id="MenuHint">
        <source>Правая кнопка мыши — меню: объяснение перепаковки, история, сохранение картинок</source>
        <translation>Right mouse button — menu: the repacking explained, the history, saving pictures</translation>
    </message>
    <message id="LanguageMenu">
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message id="LanguageRussian">
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message id="LanguageEnglish">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="RepackingTitle">
        <source>Перепаковка</source>
        <translation>Repacking</translation>
    </message>
    <message id="NoRepackingYet">
        <source>Перепаковок ещё не было</source>
        <translation>No repacking yet</translation>
    </message>
    <message id="Earlier">
        <source>◀ Раньше</source>
        <translation>◀ Earlier</translation>
    </message>
    <message id="Later">
        <source>Позже ▶</source>
        <translation>Later ▶</translation>
    </message>
    <message id="Play">
        <source>▶ Пуск</source>
        <translation>▶ Play</translation>
    </message>
    <message id="Pause">
        <source>❚❚ Пауза</source>
        <translation>❚❚ Pause</translation>
    </message>
    <message id="Speed">
        <source>Скорость:</source>
        <translation>Speed:</translation>
    </message>
    <message id="Moves">
        <source>Перемещения:</source>
        <translation>Moves:</translation>
    </message>
    <message id="Before">
        <source>До перепаковки</source>
        <translation>Before the repacking</translation>
    </message>
    <message id="After">
        <source>После перепаковки</source>
        <translation>After the repacking</translation>
    </message>
    <message id="HistoryTitle">
        <source>История</source>
        <translation>History</translation>
    </message>
    <message id="Close">
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message id="CommandAdd">
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message id="Follow">
        <source>Показывать новые перепаковки</source>
        <translation>Show new repackings</translation>
    </message>
    <message id="HistoryStart">
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message id="RecordOfCount">
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message id="StepBack">
        <source>◀ Шаг (←)</source>
        <translation>◀ Step (←)</translation>
    </message>
    <message id="StepForward">
        <source>Шаг (→) ▶</source>
        <translation>Step (→) ▶</translation>
    </message>
    <message id="SavePicture">
        <source>Сохранить картинку… (Ctrl+S)</source>
        <translation>Save the picture… (Ctrl+S)</translation>
    </message>
    <message id="SaveRepackingTitle">
        <source>Сохранить перепаковку: до и после</source>
        <translation>Save the repacking: before and after</translation>
    </message>
    <message id="UndoButton">
        <source>◀ Отменить (Ctrl+Z)</source>
        <translation>◀ Undo (Ctrl+Z)</translation>
    </message>
    <message id="RedoButton">
        <source>Повторить (Ctrl+Y) ▶</source>
        <translation>Redo (Ctrl+Y) ▶</translation>
    </message>
    <message id="SaveCsv">
        <source>Сохранить CSV… (Ctrl+S)</source>
        <translation>Save CSV… (Ctrl+S)</translation>
    </message>
    <message id="SaveHistoryTitle">
        <source>Сохранить историю</source>
        <translation>Save the history</translation>
    </message>
    <message id="SaveChainTitle">
        <source>Сохранить цепочку</source>
        <translation>Save the chain</translation>
    </message>
    <message id="SaveMapTitle">
        <source>Сохранить карту памяти</source>
        <translation>Save the memory map</translation>
    </message>
    <message id="SaveChainAs">
        <source>Сохранить цепочку как</source>
        <translation>Save the chain as</translation>
    </message>
    <message id="SaveMapAs">
        <source>Сохранить карту памяти как</source>
        <translation>Save the memory map as</translation>
    </message>
    <message id="SaveFailed">
        <source>Не удалось сохранить файл</source>
        <translation>Could not save the file</translation>
    </message>
    <message id="WriteError">
        <source>ошибка записи</source>
        <translation>a write error</translation>
    </message>
    <message id="StackCaption">
        <source>Стек</source>
        <translation>Stack</translation>
    </message>
    <message id="QueueCaption">
        <source>Очередь</source>
        <translation>Queue</translation>
    </message>
    <message id="SystemCaption">
        <source>Стек № %1</source>
        <translation>Stack No. %1</translation>
    </message>
    <message id="Done">
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message id="Repacked">
        <source>Перепаковка</source>
        <translation>Repacking</translation>
    </message>
    <message id="StructureStack">
        <source>Структура: стек</source>
        <translation>Structure: stack</translation>
    </message>
    <message id="StructureQueue">
        <source>Структура: очередь</source>
        <translation>Structure: queue</translation>
    </message>
    <message id="StructureSystem">
        <source>Структура: система стеков</source>
        <translation>Structure: system of stacks</translation>
    </message>
    <message id="ActiveStack">
        <source>Активный стек № %1</source>
        <translation>Active stack No. %1</translation>
    </message>
    <message id="MethodNumber">
        <source>Метод %1</source>
        <translation>Method %1</translation>
    </message>
    <message id="MethodName0">
        <source>поровну</source>
        <translation>equal shares</translation>
    </message>
    <message id="MethodName1">
        <source>тенденции роста</source>
        <translation>growth trends</translation>
    </message>
    <message id="MethodName2">
        <source>комбинированный</source>
        <translation>combined</translation>
    </message>
    <message id="MethodName3">
        <source>адаптивный</source>
        <translation>adaptive</translation>
    </message>
    <message id="Timer1Prefix">
        <source>Таймер 1: %1</source>
        <translation>Timer 1: %1</translation>
    </message>
    <message id="Timer2Prefix">
        <source>Таймер 2: %1</source>
        <translation>Timer 2: %1</translation>
    </message>
    <message id="AddToStack">
        <source>Добавить %1 в стек</source>
        <translation>Add %1 to the stack</translation>
    </message>
    <message id="AddToQueue">
        <source>Добавить %1 в очередь</source>
        <translation>Add %1 to the queue</translation>
    </message>
    <message id="AddToSystem">
        <source>Добавить %1 в стек № %2</source>
        <translation>Add %1 to stack No. %2</translation>
    </message>
    <message id="TakeFromStack">
        <source>Достать из стека</source>
        <translation>Take from the stack</translation>
    </message>
    <message id="TakeFromQueue">
        <source>Достать из очереди</source>
        <translation>Take from the queue</translation>
    </message>
    <message id="TakeFromSystem">
        <source>Достать из стека № %1</source>
        <translation>Take from stack No. %1</translation>
    </message>
    <message id="CsvNumber">
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message id="CsvAction">
        <source>Действие</source>
        <translation>Action</translation>
    </message>
    <message id="CsvOutcome">
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message id="CsvApplied">
        <source>Применено</source>
        <translation>Applied</translation>
    </message>
    <message id="Yes">
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message id="No">
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message id="PageStepBack">
        <source>◀ Шаг</source>
        <translation>◀ Step</translation>
    </message>
    <message id="PageStepForward">
        <source>Шаг ▶</source>
        <translation>Step ▶</translation>
    </message>
    <message id="SavePng">
        <source>Сохранить PNG…</source>
        <translation>Save PNG…</translation>
    </message>
    <message id="SaveSvg">
        <source>Сохранить SVG…</source>
        <translation>Save SVG…</translation>
    </message>
    <message id="PageSaveCsv">
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message id="SaveTitle">
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message id="Cancel">
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message id="FrameOfCount">
        <source>кадр %1 из %2</source>
        <translation>frame %1 of %2</translation>
    </message>
    <message id="NoDisplay">
        <source>dstructs: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set). Start it in a desktop session, or serve the web edition with ./run.sh --web and open it in a browser.</source>
        <translation>dstructs: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set). Start it in a desktop session, or serve the web edition with ./run.sh --web and open it in a browser.</translation>
    </message>
    <message id="LangUsage">
        <source>dstructs: --lang принимает ru или en</source>
        <translation>dstructs: --lang takes ru or en</translation>
    </message>
    <message id="ClipCannotOpen">
        <source>Cannot open AVI</source>
        <translation>Cannot open AVI</translation>
    </message>
    <message id="ClipFileInFolder">
        <source>File &quot;%1&quot; in folder &quot;%2&quot;: %3</source>
        <translation>File &quot;%1&quot; in folder &quot;%2&quot;: %3</translation>
    </message>
    <message id="ClipNoError">
        <source>no error</source>
        <translation>no error</translation>
    </message>
    <message id="ClipMissing">
        <source>there is no such file</source>
        <translation>there is no such file</translation>
    </message>
    <message id="ClipNotAFile">
        <source>it is a folder or a device, not a file</source>
        <translation>it is a folder or a device, not a file</translation>
    </message>
    <message id="ClipUnreadable">
        <source>the file cannot be read (no permission, or a read error)</source>
        <translation>the file cannot be read (no permission, or a read error)</translation>
    </message>
    <message id="ClipFileTooLarge">
        <source>the file is over %1 MiB, far larger than a logo</source>
        <translation>the file is over %1 MiB, far larger than a logo</translation>
    </message>
    <message id="ClipNotAvi">
        <source>the file is not an AVI clip</source>
        <translation>the file is not an AVI clip</translation>
    </message>
    <message id="ClipDamaged">
        <source>the clip is damaged: its chunks or frames are cut short or inconsistent</source>
        <translation>the clip is damaged: its chunks or frames are cut short or inconsistent</translation>
    </message>
    <message id="ClipUnsupported">
        <source>the clip's video is in a form the program does not play (only uncompressed 8- or 24-bit, or RLE8)</source>
        <translation>the clip's video is in a form the program does not play (only uncompressed 8- or 24-bit, or RLE8)</translation>
    </message>
    <message id="ClipTooLarge">
        <source>the clip is far larger than a logo: too many pixels or frames (a picture may be at most %1 x %2)</source>
        <translation>the clip is far larger than a logo: too many pixels or frames (a picture may be at most %1 x %2)</translation>
    </message>
    <message id="ClipUnknownError">
        <source>unknown error</source>
        <translation>unknown error</translation>
    </message>
    <message id="ModuleFailed">
        <source>The program could not start: its WebAssembly module did not load (%1). Reload the page; if this message stays, the page is incomplete on the server.</source>
        <translation>The program could not start: its WebAssembly module did not load (%1). Reload the page; if this message stays, the page is incomplete on the server.</translation>
    </message>
    <message id="PageLanguage">
        <source>Язык:</source>
        <translation>Language:</translation>
    </message>
    <!-- The companions for a screen reader and the keyboard -->
    <message id="HistoryLineCurrent">
        <source>текущее состояние</source>
        <translation>the current state</translation>
    </message>
    <message id="HistoryLineUndone">
        <source>отменено</source>
        <translation>undone</translation>
    </message>
    <message id="PanelMoveHint">
        <source>Стрелки перемещают панель, с Shift — дальше; Escape закрывает её.</source>
        <translation>The arrow keys move the panel, further with Shift; Escape closes it.</translation>
    </message>
</context>
</TS>
