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
        <translation>It is empty</translation>
    </message>
    <message id="ErrorFull">
        <source>Struct is full</source>
        <translation>It is full</translation>
    </message>
    <message id="ErrorNoMemory">
        <source>No memory avaible</source>
        <translation>No space</translation>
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
        <source>{record} из {count}</source>
        <translation>{record} of {count}</translation>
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
    <message id="FileStack">
        <source>стек</source>
        <translation>stack</translation>
    </message>
    <message id="FileQueue">
        <source>очередь</source>
        <translation>queue</translation>
    </message>
    <message id="FileSystemStack">
        <source>стек-{stack}</source>
        <translation>stack-{stack}</translation>
    </message>
    <message id="FileMemoryMap">
        <source>карта-памяти</source>
        <translation>memory-map</translation>
    </message>
    <message id="FileRepacking">
        <source>перепаковка</source>
        <translation>repacking</translation>
    </message>
    <message id="FileHistory">
        <source>история</source>
        <translation>history</translation>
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
        <source>Стек № {stack}</source>
        <translation>Stack No. {stack}</translation>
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
        <source>Активный стек № {stack}</source>
        <translation>Active stack No. {stack}</translation>
    </message>
    <message id="MethodNumber">
        <source>Метод {method}</source>
        <translation>Method {method}</translation>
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
        <source>Таймер 1: {action}</source>
        <translation>Timer 1: {action}</translation>
    </message>
    <message id="Timer2Prefix">
        <source>Таймер 2: {action}</source>
        <translation>Timer 2: {action}</translation>
    </message>
    <message id="AddToStack">
        <source>Добавить {value} в стек</source>
        <translation>Add {value} to the stack</translation>
    </message>
    <message id="AddToQueue">
        <source>Добавить {value} в очередь</source>
        <translation>Add {value} to the queue</translation>
    </message>
    <message id="AddToSystem">
        <source>Добавить {value} в стек № {stack}</source>
        <translation>Add {value} to stack No. {stack}</translation>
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
        <source>Достать из стека № {stack}</source>
        <translation>Take from stack No. {stack}</translation>
    </message>
    <message id="AddedToStack">
        <source>Добавлено {value} в стек</source>
        <translation>Added {value} to the stack</translation>
    </message>
    <message id="AddedToQueue">
        <source>Добавлено {value} в очередь</source>
        <translation>Added {value} to the queue</translation>
    </message>
    <message id="AddedToSystem">
        <source>Добавлено {value} в стек № {stack}</source>
        <translation>Added {value} to stack No. {stack}</translation>
    </message>
    <message id="TakenFromStack">
        <source>Извлечено {value} из стека</source>
        <translation>Took {value} from the stack</translation>
    </message>
    <message id="TakenFromQueue">
        <source>Извлечено {value} из очереди</source>
        <translation>Took {value} from the queue</translation>
    </message>
    <message id="TakenFromSystem">
        <source>Извлечено {value} из стека № {stack}</source>
        <translation>Took {value} from stack No. {stack}</translation>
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
    <message id="PageExerciseMethodChoice">
        <source>{number}: {name}</source>
        <translation>{number}: {name}</translation>
    </message>
    <message id="PageExerciseInOrder">
        <source>по порядку, от простых к сложным</source>
        <translation>in order, easy to hard</translation>
    </message>
    <message id="PageExerciseSeedTake">
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message id="PageExerciseCheck">
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message id="PageExerciseHint">
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message id="PageExerciseShow">
        <source>Показать решение</source>
        <translation>Show the solution</translation>
    </message>
    <message id="PageExerciseGoOn">
        <source>Продолжить</source>
        <translation>Go on</translation>
    </message>
    <message id="PageExerciseNew">
        <source>Новая задача</source>
        <translation>New task</translation>
    </message>
    <message id="PageExerciseTry">
        <source>Попытка {try} из 2</source>
        <translation>Try {try} of 2</translation>
    </message>
    <message id="PageExerciseMap">
        <source>Карта памяти ответа: стрелки вверх и вниз выбирают стек, влево и вправо двигают его первую ячейку</source>
        <translation>The answer’s memory map: the up and down arrows choose a stack, left and right move its first cell</translation>
    </message>
    <message id="PageExerciseMapStack">
        <source>Выбран стек № {stack}, первая ячейка {cell}</source>
        <translation>Stack {stack} chosen, first cell {cell}</translation>
    </message>
    <message id="PageExerciseSolution">
        <source>Решение: {title}</source>
        <translation>The solution: {title}</translation>
    </message>
    <message id="PageExerciseRight">
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message id="PageExerciseWrong">
        <source>неверно</source>
        <translation>wrong</translation>
    </message>
    <message id="PageLessonTitle">
        <source>Урок</source>
        <translation>Lesson</translation>
    </message>
    <message id="PageLessonUnknown">
        <source>Урока «{name}» нет среди уроков программы; они: {names}</source>
        <translation>There is no lesson &quot;{name}&quot; among the program's lessons; they are: {names}</translation>
    </message>
    <message id="PageLessonOtherSite">
        <source>Урок не открыт: {address} — не адрес на сайте этой страницы, а страница открывает уроки только со своего сайта</source>
        <translation>The lesson is not opened: {address} is no address on this page's site, and the page opens lessons from its own site only</translation>
    </message>
    <message id="PageLessonRefused">
        <source>Урок не открывается: в нём ошибки</source>
        <translation>The lesson cannot be opened: it has errors</translation>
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
        <source>кадр {frame} из {count}</source>
        <translation>frame {frame} of {count}</translation>
    </message>
    <message id="NoDisplay">
        <source>dstructs: нет дисплея, на котором можно открыть окно (не задана ни переменная DISPLAY, ни WAYLAND_DISPLAY). Запустите программу в сеансе рабочего стола или откройте её веб-версию в браузере: страницу раздаёт ./run.sh --web.</source>
        <translation>dstructs: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set). Start it in a desktop session, or serve the web edition with ./run.sh --web and open it in a browser.</translation>
    </message>
    <message id="LangUsage">
        <source>dstructs: --lang принимает ru или en</source>
        <translation>dstructs: --lang takes ru or en</translation>
    </message>
    <message id="UnknownOption">
        <source>dstructs: неизвестный параметр {argument}</source>
        <translation>dstructs: unknown option {argument}</translation>
    </message>
    <message id="StrayArgument">
        <source>dstructs: лишний аргумент {argument}</source>
        <translation>dstructs: unexpected argument {argument}</translation>
    </message>
    <message id="OptionNeedsValue">
        <source>dstructs: после {argument} нужно значение</source>
        <translation>dstructs: {argument} needs a value</translation>
    </message>
    <message id="Usage">
        <source>Использование: dstructs [--lang ru|en] [--lesson ФАЙЛ] [--check-lesson ФАЙЛ] [--state ФАЙЛ|ССЫЛКА | ФАЙЛ | ССЫЛКА] [параметры Qt: -platform ИМЯ, -display ДИСПЛЕЙ, -geometry ГЕОМЕТРИЯ, -style СТИЛЬ …]. Подробнее: man dstructs</source>
        <translation>Usage: dstructs [--lang ru|en] [--lesson FILE] [--check-lesson FILE] [--state FILE|LINK | FILE | LINK] [Qt options: -platform NAME, -display DISPLAY, -geometry GEOMETRY, -style STYLE …]. See man dstructs.</translation>
    </message>
    <message id="ClipCannotOpen">
        <source>Cannot open AVI</source>
        <translation>Cannot open AVI</translation>
    </message>
    <message id="ClipFileInFolder">
        <source>File &quot;{file}&quot; in folder &quot;{folder}&quot;: {reason}</source>
        <translation>File &quot;{file}&quot; in folder &quot;{folder}&quot;: {reason}</translation>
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
        <source>the file is over {mebibytes} MiB, far larger than a logo</source>
        <translation>the file is over {mebibytes} MiB, far larger than a logo</translation>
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
        <source>the clip is far larger than a logo: too many pixels or frames (a picture may be at most {width} x {height})</source>
        <translation>the clip is far larger than a logo: too many pixels or frames (a picture may be at most {width} x {height})</translation>
    </message>
    <message id="ClipUnknownError">
        <source>unknown error</source>
        <translation>unknown error</translation>
    </message>
    <message id="StateTooLarge">
        <source>документ больше {limit} байт</source>
        <translation>the document is over {limit} bytes</translation>
    </message>
    <message id="StateTooDeep">
        <source>вложенность документа глубже {limit} уровней</source>
        <translation>the document nests deeper than {limit} levels</translation>
    </message>
    <message id="StateNotJson">
        <source>текст не JSON: ошибка в байте {byte}</source>
        <translation>the text is not JSON: it breaks at byte {byte}</translation>
    </message>
    <message id="StateNotOurs">
        <source>{field}: это не состояние программы (нужно «{format}»)</source>
        <translation>{field}: this is not a state of the program (it should be &quot;{format}&quot;)</translation>
    </message>
    <message id="StateMissing">
        <source>нет поля {field}</source>
        <translation>{field} is missing</translation>
    </message>
    <message id="StateUnknownField">
        <source>{field} — не поле состояния</source>
        <translation>{field} is not a field of the state</translation>
    </message>
    <message id="StateNotObject">
        <source>{field} должно быть объектом {…}</source>
        <translation>{field} should be an object {…}</translation>
    </message>
    <message id="StateNotInteger">
        <source>{field} должно быть целым числом</source>
        <translation>{field} should be a whole number</translation>
    </message>
    <message id="StateNotNumber">
        <source>{field} должно быть числом</source>
        <translation>{field} should be a number</translation>
    </message>
    <message id="StateNotBoolean">
        <source>{field} должно быть true или false</source>
        <translation>{field} should be true or false</translation>
    </message>
    <message id="StateNotString">
        <source>{field} должно быть текстом в кавычках</source>
        <translation>{field} should be a text in quotes</translation>
    </message>
    <message id="StateNotList">
        <source>{field} должно быть списком из {count} элементов</source>
        <translation>{field} should be a list of {count} items</translation>
    </message>
    <message id="StateListTooLong">
        <source>{field} должно быть списком не длиннее {count} элементов</source>
        <translation>{field} should be a list of at most {count} items</translation>
    </message>
    <message id="StateNotChoice">
        <source>{field} должно быть одним из: {choices}</source>
        <translation>{field} should be one of: {choices}</translation>
    </message>
    <message id="StateOutOfRange">
        <source>{field} равно {value}, а должно быть от {low} до {high}</source>
        <translation>{field} is {value}, outside {low} … {high}</translation>
    </message>
    <message id="StateMustBe">
        <source>{field} должно быть {expected}</source>
        <translation>{field} should be {expected}</translation>
    </message>
    <message id="StateBaseOrder">
        <source>{field} равно {value}, это меньше предыдущей базы {previous}</source>
        <translation>{field} is {value}, below the base before it ({previous})</translation>
    </message>
    <message id="StateOverCapacity">
        <source>{field}: {count} элементов, а в стеке {cells} ячеек</source>
        <translation>{field} holds {count} elements, more than the {cells} cells of its stack</translation>
    </message>
    <message id="StateDisagrees">
        <source>{field} не согласуется с {other}</source>
        <translation>{field} does not agree with {other}</translation>
    </message>
    <message id="StateTextTooLong">
        <source>{field} длиннее {limit} байт</source>
        <translation>{field} is longer than {limit} bytes</translation>
    </message>
    <message id="LessonError">
        <source>{file}:{line}:{column}: ошибка: {message}</source>
        <translation>{file}:{line}:{column}: error: {message}</translation>
    </message>
    <message id="LessonWarning">
        <source>{file}:{line}:{column}: предупреждение: {message}</source>
        <translation>{file}:{line}:{column}: warning: {message}</translation>
    </message>
    <message id="LessonTooLarge">
        <source>урок больше {value} байт</source>
        <translation>the lesson is over {value} bytes</translation>
    </message>
    <message id="LessonTooDeep">
        <source>вложенность урока глубже {value} уровней</source>
        <translation>the lesson nests deeper than {value} levels</translation>
    </message>
    <message id="LessonNotJson">
        <source>здесь текст перестаёт быть JSON</source>
        <translation>the text stops being JSON here</translation>
    </message>
    <message id="LessonMustBe">
        <source>{field} должно быть {value}</source>
        <translation>{field} should be {value}</translation>
    </message>
    <message id="LessonOtherVersion">
        <source>{field}: урок версии {value}, а программа читает версию {other}</source>
        <translation>{field}: the lesson is of version {value}; the program reads version {other}</translation>
    </message>
    <message id="LessonMissing">
        <source>нет поля {field}</source>
        <translation>{field} is missing</translation>
    </message>
    <message id="LessonUnknownField">
        <source>{field} — не поле урока (здесь бывают: {value})</source>
        <translation>{field} is not a field of a lesson (here there may be: {value})</translation>
    </message>
    <message id="LessonNotObject">
        <source>{field} должно быть объектом {…}</source>
        <translation>{field} should be an object {…}</translation>
    </message>
    <message id="LessonNotInteger">
        <source>{field} должно быть целым числом</source>
        <translation>{field} should be a whole number</translation>
    </message>
    <message id="LessonNotString">
        <source>{field} должно быть текстом в кавычках</source>
        <translation>{field} should be a text in quotes</translation>
    </message>
    <message id="LessonNotLines">
        <source>{field} должно быть текстом в кавычках или списком строк [&quot;…&quot;, &quot;…&quot;]</source>
        <translation>{field} should be a text in quotes or a list of lines [&quot;…&quot;, &quot;…&quot;]</translation>
    </message>
    <message id="LessonNotList">
        <source>{field} должно быть списком […]</source>
        <translation>{field} should be a list […]</translation>
    </message>
    <message id="LessonTooMany">
        <source>{field}: больше {value} элементов</source>
        <translation>{field} has more than {value} items</translation>
    </message>
    <message id="LessonNotChoice">
        <source>{field} должно быть одним из: {value}</source>
        <translation>{field} should be one of: {value}</translation>
    </message>
    <message id="LessonOutOfRange">
        <source>{field} равно {value}, а должно быть от {other} до {last}</source>
        <translation>{field} is {value}, outside {other} … {last}</translation>
    </message>
    <message id="LessonTextTooLong">
        <source>{field} длиннее {value} байт</source>
        <translation>{field} is longer than {value} bytes</translation>
    </message>
    <message id="LessonEmpty">
        <source>{field} пусто</source>
        <translation>{field} is empty</translation>
    </message>
    <message id="LessonControlCharacter">
        <source>{field} содержит управляющий символ U+{value}</source>
        <translation>{field} holds the control character U+{value}</translation>
    </message>
    <message id="LessonLooksLikeMarkup">
        <source>{field} содержит «{value}», похожее на разметку HTML: тексты показываются так, как написаны, и разметкой не бывают</source>
        <translation>{field} holds &quot;{value}&quot;, which looks like HTML markup: texts are shown as they are written, never as markup</translation>
    </message>
    <message id="LessonLanguageTwice">
        <source>{field}: язык {value} назван дважды</source>
        <translation>{field} names the language {value} a second time</translation>
    </message>
    <message id="LessonStateRefused">
        <source>{field}: состояние не подходит: {value}</source>
        <translation>{field}: the state is refused: {value}</translation>
    </message>
    <message id="LessonNotOperation">
        <source>{field}: «{value}» — не действие истории; действия: {other}</source>
        <translation>{field}: &quot;{value}&quot; is not an operation of the history; these are: {other}</translation>
    </message>
    <message id="LessonExerciseEither">
        <source>{field}: нужны либо method и seed, либо state</source>
        <translation>{field} takes either method and seed, or state</translation>
    </message>
    <message id="LessonTooManyFaults">
        <source>ошибок больше {value}, остальные не показаны</source>
        <translation>more than {value} faults: the rest are not shown</translation>
    </message>
    <message id="LessonCannotOpen">
        <source>{file}: ошибка: файл не открывается: {reason}</source>
        <translation>{file}: error: cannot open the file: {reason}</translation>
    </message>
    <message id="LessonGood">
        <source>{file}: урок в порядке, шагов: {steps}</source>
        <translation>{file}: the lesson is good, steps: {steps}</translation>
    </message>
    <message id="LinkTooLong">
        <source>ссылка длиннее {limit} знаков</source>
        <translation>the link is longer than {limit} characters</translation>
    </message>
    <message id="LinkTooLarge">
        <source>ссылка распаковывается больше чем в {limit} байт</source>
        <translation>the link unpacks to more than {limit} bytes</translation>
    </message>
    <message id="LinkDamaged">
        <source>ссылка повреждена: её текст не распаковывается в состояние</source>
        <translation>the link is damaged: its text does not unpack into a state</translation>
    </message>
    <message id="LinkOtherVersion">
        <source>ссылка версии {version}, а программа читает версию {ours}</source>
        <translation>the link is of version {version}; the program reads version {ours}</translation>
    </message>
    <message id="ModuleFailed">
        <source>Программа не запустилась: не загрузился её модуль WebAssembly ({reason}). Перезагрузите страницу; если это сообщение останется, страница на сервере неполная.</source>
        <translation>The program could not start: its WebAssembly module did not load ({reason}). Reload the page; if this message stays, the page is incomplete on the server.</translation>
    </message>
    <message id="PageLanguage">
        <source>Язык:</source>
        <translation>Language:</translation>
    </message>
    <message id="CommandExercises">
        <source>Упражнения</source>
        <translation>Exercises</translation>
    </message>
    <message id="CommandKeys">
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message id="KeysColumnCommand">
        <source>Команда</source>
        <translation>Command</translation>
    </message>
    <message id="KeysInValueField">
        <source>{keys} в поле значения</source>
        <translation>{keys} in the value field</translation>
    </message>
    <message id="KeysStepBack">
        <source>Перепаковка: шаг анимации назад</source>
        <translation>Repacking: the animation one step back</translation>
    </message>
    <message id="KeysStepForward">
        <source>Перепаковка: шаг анимации вперёд</source>
        <translation>Repacking: the animation one step on</translation>
    </message>
    <message id="KeysRewind">
        <source>Перепаковка: к началу анимации</source>
        <translation>Repacking: to the animation's start</translation>
    </message>
    <message id="KeysToEnd">
        <source>Перепаковка: к концу анимации</source>
        <translation>Repacking: to the animation's end</translation>
    </message>
    <message id="KeysClose">
        <source>Закрыть окно «Клавиши», «Перепаковка» или «История»</source>
        <translation>Close the window "Keys", "Repacking" or "History"</translation>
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
<context>
    <name>page</name>
    <message id="PageDescription">
        <source>Учебная программа о динамических структурах данных: стек, кольцевая очередь и десять стеков в 50 общих ячейках с четырьмя способами перепаковки.</source>
        <translation>A teaching program on dynamic data structures: a stack, a circular queue and ten stacks sharing 50 cells, with four ways to repack them.</translation>
    </message>
    <message id="NoScript">
        <source>Для работы этой страницы нужны JavaScript и WebAssembly.</source>
        <translation>This page needs JavaScript and WebAssembly to run.</translation>
    </message>
    <message id="ScriptMissing">
        <source>нет файла {file}</source>
        <translation>{file} is missing</translation>
    </message>
    <message id="MessageOk">
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>counted</name>
    <message id="CountAfterHint" numerus="yes">
        <source>%n после подсказки</source>
        <translation>
            <numerusform>%n after a hint</numerusform>
            <numerusform>%n after a hint</numerusform>
        </translation>
    </message>
    <message id="CountShown" numerus="yes">
        <source>%n показано</source>
        <translation>
            <numerusform>%n shown</numerusform>
            <numerusform>%n shown</numerusform>
        </translation>
    </message>
    <message id="CountCells" numerus="yes">
        <source>%n ячеек</source>
        <translation>
            <numerusform>%n cell</numerusform>
            <numerusform>%n cells</numerusform>
        </translation>
    </message>
    <message id="CountFreeCells" numerus="yes">
        <source>%n свободных ячеек</source>
        <translation>
            <numerusform>%n free cell</numerusform>
            <numerusform>%n free cells</numerusform>
        </translation>
    </message>
    <message id="CountSteps" numerus="yes">
        <source>%n шагов</source>
        <translation>
            <numerusform>%n step</numerusform>
            <numerusform>%n steps</numerusform>
        </translation>
    </message>
    <message id="CountElements" numerus="yes">
        <source>%n элементов</source>
        <translation>
            <numerusform>%n element</numerusform>
            <numerusform>%n elements</numerusform>
        </translation>
    </message>
    <message id="CountRepackings" numerus="yes">
        <source>%n перепаковок</source>
        <translation>
            <numerusform>%n repacking</numerusform>
            <numerusform>%n repackings</numerusform>
        </translation>
    </message>
    <message id="CountSeconds" numerus="yes">
        <source>%n секунд</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message id="CountCellsOf" numerus="yes">
        <source>%n ячеек (из)</source>
        <translation>
            <numerusform>%n cell</numerusform>
            <numerusform>%n cells</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>explanation</name>
    <message id="ExplainMethod0">
        <source>метод 1 (поровну)</source>
        <translation>method 1 (equal shares)</translation>
    </message>
    <message id="ExplainMethod1">
        <source>метод 2 (тенденции роста)</source>
        <translation>method 2 (growth trends)</translation>
    </message>
    <message id="ExplainMethod2">
        <source>метод 3 (комбинированный)</source>
        <translation>method 3 (combined)</translation>
    </message>
    <message id="ExplainMethod3">
        <source>метод 4 (адаптивный)</source>
        <translation>method 4 (adaptive)</translation>
    </message>
    <message id="ExplainStack">
        <source>стек № {n}</source>
        <translation>stack No. {n}</translation>
    </message>
    <message id="ExplainStackRange">
        <source>стеки № {list}</source>
        <translation>stacks No. {list}</translation>
    </message>
    <message id="ExplainWindowTitle">
        <source>Перепаковка — {method}</source>
        <translation>Repacking — {method}</translation>
    </message>
    <message id="ExplainTitle">
        <source>Перепаковка № {number}, {method}: стек № {stack} переполнился при добавлении {value}</source>
        <translation>Repacking {number}, {method}: stack No. {stack} overflowed when {value} was added</translation>
    </message>
    <message id="ExplainColStack">
        <source>стек</source>
        <translation>stack</translation>
    </message>
    <message id="ExplainColCount">
        <source>элементов</source>
        <translation>elements</translation>
    </message>
    <message id="ExplainColOldBase">
        <source>старая база</source>
        <translation>old base</translation>
    </message>
    <message id="ExplainColOldSize">
        <source>старая ёмкость</source>
        <translation>old size</translation>
    </message>
    <message id="ExplainColGrowth">
        <source>рост</source>
        <translation>growth</translation>
    </message>
    <message id="ExplainColShare">
        <source>доля</source>
        <translation>share</translation>
    </message>
    <message id="ExplainColExactPart">
        <source>F × доля</source>
        <translation>F × share</translation>
    </message>
    <message id="ExplainColReceived">
        <source>получено</source>
        <translation>received</translation>
    </message>
    <message id="ExplainColNewBase">
        <source>новая база</source>
        <translation>new base</translation>
    </message>
    <message id="ExplainColNewSize">
        <source>новая ёмкость</source>
        <translation>new size</translation>
    </message>
    <message id="ExplainColMoved">
        <source>перенесено</source>
        <translation>moved</translation>
    </message>
    <message id="ExplainHintStack">
        <source>Номер стека; стеки нумеруются с 1, как в окне.</source>
        <translation>The stack's number; stacks are numbered from 1, as in the window.</translation>
    </message>
    <message id="ExplainHintCount">
        <source>Сколько элементов в стеке; у переполнившегося стека считается и добавляемое значение.</source>
        <translation>How many elements the stack holds; for the stack that overflowed, the value being added counts too.</translation>
    </message>
    <message id="ExplainHintOldBase">
        <source>Первая ячейка области стека до перепаковки; «—», если у стека не было ни одной ячейки.</source>
        <translation>The first cell of the stack's region before the repacking; &quot;—&quot; if the stack had no cell.</translation>
    </message>
    <message id="ExplainHintOldSize">
        <source>Сколько ячеек было в области стека до перепаковки.</source>
        <translation>How many cells the stack's region had before the repacking.</translation>
    </message>
    <message id="ExplainHintGrowth">
        <source>На сколько элементов стек вырос с прошлой перепаковки (при первой — с начала работы); стек, который уменьшился, считается не выросшим.</source>
        <translation>How many elements the stack gained since the last repacking (at the first one, since the start); a stack that shrank counts as not grown.</translation>
    </message>
    <message id="ExplainHintShare">
        <source>Какая часть свободных ячеек F причитается стеку, до тысячных; точное значение — в правиле под таблицей.</source>
        <translation>The part of the free cells F due to the stack, to three decimals; the exact value is in the rule below the table.</translation>
    </message>
    <message id="ExplainHintExactPart">
        <source>Точное произведение F × доля; стек получает его целую часть, а стек № 10 — всё, что осталось.</source>
        <translation>The exact product F × share; the stack receives its whole part, and stack No. 10 whatever is left.</translation>
    </message>
    <message id="ExplainHintReceived">
        <source>Сколько свободных ячеек получил стек.</source>
        <translation>How many free cells the stack received.</translation>
    </message>
    <message id="ExplainHintNewBase">
        <source>Первая ячейка области стека после перепаковки; «—», если у стека нет ни одной ячейки.</source>
        <translation>The first cell of the stack's region after the repacking; &quot;—&quot; if the stack has no cell.</translation>
    </message>
    <message id="ExplainHintNewSize">
        <source>Сколько ячеек в области стека после перепаковки: его элементы и полученные свободные ячейки.</source>
        <translation>How many cells the stack's region has after the repacking: its elements and the free cells received.</translation>
    </message>
    <message id="ExplainHintMoved">
        <source>Сколько ячеек с элементами стека перенесено на новое место; добавляемое значение не переносится, оно записывается после.</source>
        <translation>How many cells holding the stack's elements were carried to a new place; the value being added is not carried, it is written afterwards.</translation>
    </message>
    <message id="ExplainTotal">
        <source>Итого</source>
        <translation>Total</translation>
    </message>
    <message id="ExplainLegend">
        <source>Стеки и ячейки памяти нумеруются с 1: стеки № 1–{stacks}, ячейки 1–{cells}. Столбец «элементов» считает и добавляемое значение, «получено» — свободные ячейки, которые стек получил, «перенесено» — ячейки с элементами, сдвинутые на новое место. Подсказка у заголовка столбца объясняет его.</source>
        <translation>Stacks and memory cells are numbered from 1: stacks No. 1–{stacks}, cells 1–{cells}. The column &quot;elements&quot; counts the value being added too, &quot;received&quot; counts the free cells a stack got, &quot;moved&quot; the cells with elements carried to a new place. The tooltip of a column's header explains it.</translation>
    </message>
    <message id="ExplainFreeCells">
        <source>Свободных ячеек F = {total} − {used} = {free}: из {total} ячеек памяти {used} заняты элементами, считая добавляемое значение.</source>
        <translation>Free cells F = {total} − {used} = {free}: of the {total} memory cells, {used} hold elements, the value being added included.</translation>
    </message>
    <message id="ExplainEqualRule">
        <source>Метод 1 делит их поровну: каждый стек получает ⌊F / {stacks}⌋ = ⌊{free} / {stacks}⌋ = {each}.</source>
        <translation>Method 1 shares them equally: each stack receives ⌊F / {stacks}⌋ = ⌊{free} / {stacks}⌋ = {each}.</translation>
    </message>
    <message id="ExplainEqualRest">
        <source>Стек № {last} получает ещё и остаток деления: {free} − {stacks} × {each} = {rest}, всего {received}.</source>
        <translation>Stack No. {last} also receives what the division leaves: {free} − {stacks} × {each} = {rest}, {received} in all.</translation>
    </message>
    <message id="ExplainGrowthSinceStart">
        <source>с начала работы (это первая перепаковка, а до неё все стеки были пусты)</source>
        <translation>since the start (this is the first repacking, and before it every stack was empty)</translation>
    </message>
    <message id="ExplainGrowthSinceLast">
        <source>с прошлой перепаковки</source>
        <translation>since the last repacking</translation>
    </message>
    <message id="ExplainGrowthRule">
        <source>Метод 2 делит их пропорционально росту стеков {since}: всего стеки выросли на Σ = {sum}. Доля стека — его рост, делённый на Σ и записанный как число double, и стек получает ⌊F × доля⌋ ячеек.</source>
        <translation>Method 2 shares them in proportion to the stacks' growth {since}: in all the stacks grew by Σ = {sum}. A stack's share is its growth divided by Σ, stored as a double, and the stack receives ⌊F × share⌋ cells.</translation>
    </message>
    <message id="ExplainGrowthPart">
        <source>Стек № {stack} вырос на {growth}: его доля {part}/{total} {share}, и он получает {take}.</source>
        <translation>Stack No. {stack} grew by {growth}: its share is {part}/{total} {share}, and it receives {take}.</translation>
    </message>
    <message id="ExplainShareApprox">
        <source>≈ {rounded} (число double {stored})</source>
        <translation>≈ {rounded} (the double {stored})</translation>
    </message>
    <message id="ExplainTake">
        <source>⌊{free} × {share}⌋ = {received}</source>
        <translation>⌊{free} × {share}⌋ = {received}</translation>
    </message>
    <message id="ExplainTakeExact">
        <source>⌊{free} × {stored}⌋ = ⌊{exact}⌋ = {received}</source>
        <translation>⌊{free} × {stored}⌋ = ⌊{exact}⌋ = {received}</translation>
    </message>
    <message id="ExplainNoGrowthRest">
        <source>Остальные стеки, кроме стека № {last}, не выросли и по доле свободных ячеек не получают.</source>
        <translation>The other stacks but stack No. {last} did not grow and receive no free cells by share.</translation>
    </message>
    <message id="ExplainCombinedRule">
        <source>Метод {method} смешивает равную долю и долю роста: доля стека = (1 − α) × 1/{stacks} + α × рост / Σ, где рост — на сколько элементов вырос стек {since}, Σ = {total} — рост всех стеков вместе, а α = {alpha} — вес доли роста, от 0 до 1. Стек получает ⌊F × доля⌋ ячеек.</source>
        <translation>Method {method} mixes the equal share and the growth share: a stack's share = (1 − α) × 1/{stacks} + α × growth / Σ, where growth is how many elements the stack gained {since}, Σ = {total} is the growth of all the stacks together, and α = {alpha} is the weight of the growth share, from 0 to 1. A stack receives ⌊F × share⌋ cells.</translation>
    </message>
    <message id="ExplainCombinedPart">
        <source>Стек № {stack} (рост {growth}): доля (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} {share}, и он получает {take}.</source>
        <translation>Stack No. {stack} (growth {growth}): share (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} {share}, and it receives {take}.</translation>
    </message>
    <message id="ExplainCombinedPartGroup">
        <source>Стеки № {list} (рост {growth} у каждого): доля (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} {share}, и каждый получает {take}.</source>
        <translation>Stacks No. {list} (growth {growth} each): share (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} {share}, and each receives {take}.</translation>
    </message>
    <message id="ExplainCombinedAlphaZero">
        <source>В методе 3 α равно 0 всё время работы системы: менять α умеет только метод 4, по частоте перепаковок. Поэтому доля каждого стека — 1/{stacks}, и метод 3 делит свободные ячейки так же, как метод 1.</source>
        <translation>In method 3, α is 0 for the whole life of the system: only method 4 changes α, from how often repackings happen. So every stack's share is 1/{stacks}, and method 3 shares the free cells just as method 1 does.</translation>
    </message>
    <message id="ExplainAdaptiveWhy">
        <source>Метод 4 подбирает α по частоте перепаковок: если они участились, ячейки розданы не туда, где стеки растут, и α растёт, чтобы больше свободных ячеек доставалось растущим стекам; если стали реже, α уменьшается, и раздача ближе к равной.</source>
        <translation>Method 4 tunes α by how often repackings happen: if they come more often, the cells were not given where the stacks grow, so α rises and the growing stacks get more of the free cells; if they come less often, α falls and the sharing comes closer to equal.</translation>
    </message>
    <message id="ExplainTruncationLoss">
        <source>Доля {share} хранится в двоичной записи как {stored}, чуть меньше {share}, поэтому точное произведение чуть меньше {whole}, и потерянная ячейка уходит стеку № {last}.</source>
        <translation>The share {share} is stored in binary as {stored}, slightly less than {share}, so the exact product falls just short of {whole}, and the lost cell goes to stack No. {last}.</translation>
    </message>
    <message id="ExplainExactProduct">
        <source>Произведение берётся точно, а не округляется сначала до double, как в консоли, где {free} × {share} даёт {whole}.</source>
        <translation>The product is taken exactly, not rounded to a double first as in a console, where {free} × {share} gives {whole}.</translation>
    </message>
    <message id="ExplainRestToLast">
        <source>Стек № {last} получает всё, что осталось: {free} − {handed} = {received}.</source>
        <translation>Stack No. {last} receives whatever is left: {free} − {handed} = {received}.</translation>
    </message>
    <message id="ExplainRestOwnAndLost">
        <source>Стек № {last} получает всё, что осталось: {free} − {handed} = {received}; из них его собственная доля — {own}, а {lost} потеряно при отбрасывании дробных частей.</source>
        <translation>Stack No. {last} receives whatever is left: {free} − {handed} = {received}, its own share of {own} and {lost} lost when the fractions were dropped.</translation>
    </message>
    <message id="ExplainRestOwn">
        <source>Стек № {last} получает всё, что осталось: {free} − {handed} = {received}; это его собственная доля, при отбрасывании дробных частей ничего не потеряно.</source>
        <translation>Stack No. {last} receives whatever is left: {free} − {handed} = {received}, its own share; nothing was lost when the fractions were dropped.</translation>
    </message>
    <message id="ExplainRestLost">
        <source>Стек № {last} получает всё, что осталось: {free} − {handed} = {received}; своей доли у него нет, всё это потеряно другими стеками при отбрасывании дробных частей.</source>
        <translation>Stack No. {last} receives whatever is left: {free} − {handed} = {received}; it has no share of its own, all of it was lost by the other stacks when the fractions were dropped.</translation>
    </message>
    <message id="ExplainAlphaFirst">
        <source>Это первая перепаковка, и α пересчитывается сразу.</source>
        <translation>This is the first repacking, so α is recomputed at once.</translation>
    </message>
    <message id="ExplainAlphaDue">
        <source>С прошлого пересчёта α прошло {seconds}, больше {period}, и α пересчитывается.</source>
        <translation>{seconds} have passed since α was last recomputed, more than {period}, so α is recomputed.</translation>
    </message>
    <message id="ExplainAlphaTooSoon">
        <source>α не пересчитывается: с прошлого пересчёта прошло {seconds}, а нужно больше {period}; перепаковок за это время: {delta}.</source>
        <translation>α is not recomputed: only {seconds} have passed since the last time, and it takes more than {period}; repackings since then: {delta}.</translation>
    </message>
    <message id="ExplainAlphaCounts">
        <source>Перепаковок за это время: {delta}, за прошлый промежуток: {last}.</source>
        <translation>Repackings in that time: {delta}; in the interval before: {last}.</translation>
    </message>
    <message id="ExplainAlphaCountsFirst">
        <source>Перепаковок с начала работы: {delta}; прошлого промежутка ещё не было, и для него считается {last}.</source>
        <translation>Repackings since the start: {delta}; there was no interval before, and it counts as {last}.</translation>
    </message>
    <message id="ExplainAlphaUp">
        <source>Их стало больше, и α для следующих перепаковок растёт с {alpha} до {after}.</source>
        <translation>There were more, so α for the next repackings rises from {alpha} to {after}.</translation>
    </message>
    <message id="ExplainAlphaDown">
        <source>Их стало меньше, и α для следующих перепаковок уменьшается с {alpha} до {after}.</source>
        <translation>There were fewer, so α for the next repackings falls from {alpha} to {after}.</translation>
    </message>
    <message id="ExplainAlphaSame">
        <source>Их столько же, и α остаётся {after}.</source>
        <translation>There were just as many as in the interval before, so α stays {after}.</translation>
    </message>
    <message id="ExplainAlphaAtLimit">
        <source>α уже на краю промежутка от 0 до 1 и остаётся {after}.</source>
        <translation>α is already at the edge of 0 … 1 and stays {after}.</translation>
    </message>
    <message id="ExplainFullStack">
        <source>Стек № {stack} полон: элементов в нём столько же, сколько ячеек ({size}), и значение {value} в него не помещается.</source>
        <translation>Stack No. {stack} is full: it holds as many elements as it has cells ({size}), so {value} does not fit.</translation>
    </message>
    <message id="ExplainNoCellStack">
        <source>У стека № {stack} нет ни одной ячейки, и значение {value} в него не помещается.</source>
        <translation>Stack No. {stack} has no cell at all, so {value} does not fit.</translation>
    </message>
    <message id="ExplainCarriesCells">
        <source>Перепаковка переносит {cells} за {steps}.</source>
        <translation>The repacking carries {cells} in {steps}.</translation>
    </message>
    <message id="ExplainMoveOrder">
        <source>Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены.</source>
        <translation>Stacks moving down are carried in ascending order, and a run of neighbouring stacks moving up is carried from its top stack down: so no move overwrites cells not yet moved.</translation>
    </message>
    <message id="ExplainEmptyStepLast">
        <source>Последний шаг даёт новые границы пустым стекам.</source>
        <translation>The last step gives the empty stacks their new bounds.</translation>
    </message>
    <message id="ExplainCarriesNothing">
        <source>Перепаковка не переносит ни одной ячейки: один шаг даёт новые границы пустым стекам.</source>
        <translation>The repacking carries no cell: one step gives the empty stacks their new bounds.</translation>
    </message>
    <message id="ExplainOnlySizes">
        <source>Перепаковка не переносит ни одной ячейки: меняются только размеры областей.</source>
        <translation>The repacking carries no cell: only the regions' sizes change.</translation>
    </message>
    <message id="ExplainMoveStep">
        <source>Шаг {step} из {count}: {block} ({cells}) переносится {direction} из {from} в {to}.</source>
        <translation>Step {step} of {count}: {block} ({cells}) moves {direction} from {from} to {to}.</translation>
    </message>
    <message id="ExplainMoveBlockStep">
        <source>Шаг {step} из {count}: {block} ({cells}) переносятся {direction} из {from} в {to}.</source>
        <translation>Step {step} of {count}: {block} ({cells}) move {direction} from {from} to {to}.</translation>
    </message>
    <message id="ExplainUp">
        <source>вверх</source>
        <translation>up</translation>
    </message>
    <message id="ExplainDown">
        <source>вниз</source>
        <translation>down</translation>
    </message>
    <message id="ExplainCellsFrom">
        <source>ячеек {first}–{last}</source>
        <translation>cells {first}–{last}</translation>
    </message>
    <message id="ExplainCellFrom">
        <source>ячейки {first}</source>
        <translation>cell {first}</translation>
    </message>
    <message id="ExplainCellsTo">
        <source>ячейки {first}–{last}</source>
        <translation>cells {first}–{last}</translation>
    </message>
    <message id="ExplainCellTo">
        <source>ячейку {first}</source>
        <translation>cell {first}</translation>
    </message>
    <message id="ExplainEmptyStep">
        <source>Шаг {step} из {count}: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: {list}.</source>
        <translation>Step {step} of {count}: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: {list}.</translation>
    </message>
    <message id="ExplainEmptyGets">
        <source>{block} — теперь ячейки {first}–{last}</source>
        <translation>{block}: cells {first}–{last} now</translation>
    </message>
    <message id="ExplainEmptyGetsCell">
        <source>{block} — теперь ячейка {first}</source>
        <translation>{block}: cell {first} now</translation>
    </message>
    <message id="ExplainEmptyNone">
        <source>{block} — теперь без ячеек</source>
        <translation>{block}: no cells now</translation>
    </message>
    <message id="ExplainPush">
        <source>Затем значение {value} добавляется в стек № {stack}.</source>
        <translation>Then {value} is added to stack No. {stack}.</translation>
    </message>
</context>
<context>
    <name>description</name>
    <message id="DescribeStack">
        <source>Стек</source>
        <translation>Stack</translation>
    </message>
    <message id="DescribeSystemStack">
        <source>Стек № {n}</source>
        <translation>Stack {n}</translation>
    </message>
    <message id="DescribeEmptyStack">
        <source>{stack} пуст</source>
        <translation>{stack} is empty</translation>
    </message>
    <message id="DescribeStackHolds">
        <source>{stack}, {elements}: {values}</source>
        <translation>{stack}, {elements}: {values}</translation>
    </message>
    <message id="DescribeEmptyQueue">
        <source>Очередь пуста</source>
        <translation>The queue is empty</translation>
    </message>
    <message id="DescribeQueueHolds">
        <source>Очередь, {elements}: {values}</source>
        <translation>Queue, {elements}: {values}</translation>
    </message>
    <message id="DescribeTop">
        <source>вершина {value}</source>
        <translation>top {value}</translation>
    </message>
    <message id="DescribeHead">
        <source>голова {value}</source>
        <translation>head {value}</translation>
    </message>
    <message id="DescribeTail">
        <source>хвост {value}</source>
        <translation>tail {value}</translation>
    </message>
    <message id="DescribeHeadAndTail">
        <source>голова и хвост {value}</source>
        <translation>head and tail {value}</translation>
    </message>
    <message id="DescribeMemory">
        <source>Общая память: {cells}, занято {used}.</source>
        <translation>Shared memory: {cells}, in use {used}.</translation>
    </message>
    <message id="DescribeMapStack">
        <source>{stack}: {count} из {cells}</source>
        <translation>{stack}: {count} of {cells}</translation>
    </message>
    <message id="DescribeActive">
        <source>{stack} (активный)</source>
        <translation>{stack} (active)</translation>
    </message>
    <message id="DescribeRepacking">
        <source>Перепаковка № {n}</source>
        <translation>Repacking {n}</translation>
    </message>
</context>
<context>
    <name>exercise</name>
    <message id="ExerciseKindBases">
        <source>Где окажутся стеки?</source>
        <translation>Where will the stacks be?</translation>
    </message>
    <message id="ExerciseKindMoves">
        <source>Какие стеки переносятся и в каком порядке?</source>
        <translation>Which stacks move, and in which order?</translation>
    </message>
    <message id="ExerciseKindNext">
        <source>Что будет дальше?</source>
        <translation>What happens next?</translation>
    </message>
    <message id="ExerciseQuestion">
        <source>{kind} ({method}, число задачи {seed})</source>
        <translation>{kind} ({method}, task seed {seed})</translation>
    </message>
    <message id="ExerciseQuestionLinear">
        <source>{kind} (число задачи {seed})</source>
        <translation>{kind} (task seed {seed})</translation>
    </message>
    <message id="ExerciseAskBases">
        <source>Введите F и новую первую ячейку каждого стека после перепаковки.</source>
        <translation>Enter F and the new first cell of each stack after the repacking.</translation>
    </message>
    <message id="ExerciseAskMoves">
        <source>Назовите стеки, ячейки которых переносятся, в порядке переноса, и сколько ячеек перенесено всего.</source>
        <translation>Name the stacks whose cells are carried, in the order they are carried, and how many cells are moved in all.</translation>
    </message>
    <message id="ExerciseAskNext">
        <source>Выберите, чем кончится операция.</source>
        <translation>Pick what the operation comes to.</translation>
    </message>
    <message id="ExerciseAskQueue">
        <source>Выберите, чем кончится операция, и введите ячейки головы и хвоста очереди после неё.</source>
        <translation>Pick what the operation comes to, and enter the cells of the queue's head and tail after it.</translation>
    </message>
    <message id="ExerciseGivenMethod">
        <source>Метод: {method}.</source>
        <translation>Method: {method}.</translation>
    </message>
    <message id="ExerciseGivenPush">
        <source>В стек № {stack} добавляется {value}.</source>
        <translation>{value} is added to stack No. {stack}.</translation>
    </message>
    <message id="ExerciseGivenTake">
        <source>Из стека № {stack} достаётся значение.</source>
        <translation>A value is taken from stack No. {stack}.</translation>
    </message>
    <message id="ExerciseGivenStack">
        <source>Стек № {stack}: {elements}, ячейки {first}–{last}.</source>
        <translation>Stack No. {stack}: {elements}, cells {first}–{last}.</translation>
    </message>
    <message id="ExerciseGivenStackNoCell">
        <source>Стек № {stack}: {elements}, ячеек нет.</source>
        <translation>Stack No. {stack}: {elements}, no cell.</translation>
    </message>
    <message id="ExerciseGivenPrev">
        <source>При прошлой перепаковке в нём было {prev}.</source>
        <translation>At the last repacking it held {prev}.</translation>
    </message>
    <message id="ExerciseGivenAlpha">
        <source>α = {alpha}.</source>
        <translation>α = {alpha}.</translation>
    </message>
    <message id="ExerciseGivenClock">
        <source>Часы задачи: перепаковка будет на {now}-й секунде.</source>
        <translation>The task's clock: the repacking comes at second {now}.</translation>
    </message>
    <message id="ExerciseGivenAdaptFirst">
        <source>α ещё не обновлялось; перепаковок было {reloc}.</source>
        <translation>α has not been updated yet; there have been {reloc} repackings.</translation>
    </message>
    <message id="ExerciseGivenAdapt">
        <source>α обновлялось на {last}-й секунде, при {lastReloc}-й перепаковке; в интервале перед тем их было {lastDelta}; перепаковок было {reloc}; период {period}.</source>
        <translation>α was last updated at second {last}, at repacking {lastReloc}; the interval before held {lastDelta}; there have been {reloc} repackings; the period is {period}.</translation>
    </message>
    <message id="ExerciseGivenLinear">
        <source>Стек на {size} ячеек, элементов {count}: {cells} (снизу вверх).</source>
        <translation>A stack of {size} cells with {count} elements: {cells} (bottom to top).</translation>
    </message>
    <message id="ExerciseGivenQueue">
        <source>Очередь на {size} ячеек, элементов {count}, голова в ячейке {head}, хвост в ячейке {tail}: {cells} (от головы).</source>
        <translation>A queue of {size} cells with {count} elements, the head in cell {head}, the tail in cell {tail}: {cells} (from the head).</translation>
    </message>
    <message id="ExerciseGivenNothing">
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message id="ExerciseGivenAdd">
        <source>Операция: добавить {value}.</source>
        <translation>The operation: add {value}.</translation>
    </message>
    <message id="ExerciseGivenGet">
        <source>Операция: достать.</source>
        <translation>The operation: take.</translation>
    </message>
    <message id="ExerciseFieldFree">
        <source>F, свободных ячеек</source>
        <translation>F, free cells</translation>
    </message>
    <message id="ExerciseFieldFirstCell">
        <source>Первая ячейка стека № {stack}</source>
        <translation>First cell of stack No. {stack}</translation>
    </message>
    <message id="ExerciseFieldOrder">
        <source>Стек, переносимый {n}-м</source>
        <translation>Stack carried in place {n}</translation>
    </message>
    <message id="ExerciseFieldCellsMoved">
        <source>Перенесено ячеек всего</source>
        <translation>Cells moved in all</translation>
    </message>
    <message id="ExerciseFieldOutcome">
        <source>Исход</source>
        <translation>Outcome</translation>
    </message>
    <message id="ExerciseFieldTaken">
        <source>Взятое значение</source>
        <translation>Value taken</translation>
    </message>
    <message id="ExerciseFieldHead">
        <source>Ячейка головы</source>
        <translation>Head's cell</translation>
    </message>
    <message id="ExerciseFieldTail">
        <source>Ячейка хвоста</source>
        <translation>Tail's cell</translation>
    </message>
    <message id="ExerciseOutcomeAdded">
        <source>Значение добавлено</source>
        <translation>The value is added</translation>
    </message>
    <message id="ExerciseOutcomeTaken">
        <source>Значение взято</source>
        <translation>A value is taken</translation>
    </message>
    <message id="ExerciseOutcomeRepacked">
        <source>Перепаковка, и значение добавлено</source>
        <translation>A repacking, and the value is added</translation>
    </message>
    <message id="ExerciseToldNoNumber">
        <source>Здесь нужно целое число.</source>
        <translation>This needs a whole number.</translation>
    </message>
    <message id="ExerciseToldCell">
        <source>Ячейки нумеруются с 1 до {cells}: {value} — не ячейка.</source>
        <translation>Cells are numbered from 1 to {cells}: {value} is not a cell.</translation>
    </message>
    <message id="ExerciseToldFree">
        <source>F — от 0 до {cells}.</source>
        <translation>F is 0 to {cells}.</translation>
    </message>
    <message id="ExerciseToldNotAscending">
        <source>Стек № {stack} не может начинаться раньше стека № {previous} (ячейка {first}): области идут по порядку.</source>
        <translation>Stack No. {stack} cannot begin before stack No. {previous} (cell {first}): the regions lie in order.</translation>
    </message>
    <message id="ExerciseToldStack">
        <source>Стеки нумеруются с 1 до {stacks}.</source>
        <translation>Stacks are numbered from 1 to {stacks}.</translation>
    </message>
    <message id="ExerciseToldTwice">
        <source>Стек № {stack} уже назван.</source>
        <translation>Stack No. {stack} is named already.</translation>
    </message>
    <message id="ExerciseToldOutcome">
        <source>Выберите исход.</source>
        <translation>Pick an outcome.</translation>
    </message>
    <message id="ExerciseToldNoStack">
        <source>Назовите хотя бы один стек.</source>
        <translation>Name at least one stack.</translation>
    </message>
    <message id="ExerciseRight">
        <source>Верно.</source>
        <translation>Right.</translation>
    </message>
    <message id="ExerciseSaidWrong">
        <source>Неверно: {fields}.</source>
        <translation>Wrong: {fields}.</translation>
    </message>
    <message id="ExerciseSaidTold">
        <source>{field}: {told}</source>
        <translation>{field}: {told}</translation>
    </message>
    <message id="ExerciseWhyFirstStack">
        <source>Стек № 1 всегда начинается с ячейки 1.</source>
        <translation>Stack No. 1 always begins at cell 1.</translation>
    </message>
    <message id="ExerciseWhyBase">
        <source>Первая ячейка стека № {stack} = первая ячейка стека № {previous} ({base}) + его элементы ({count}) + полученные им свободные ячейки ({received}) = {first}.</source>
        <translation>The first cell of stack No. {stack} = the first cell of stack No. {previous} ({base}) + its elements ({count}) + the free cells it received ({received}) = {first}.</translation>
    </message>
    <message id="ExerciseWhyOrder">
        <source>{n}-м переносится стек № {stack}.</source>
        <translation>In place {n} stack No. {stack} is carried.</translation>
    </message>
    <message id="ExerciseWhyNotMoved">
        <source>Ячейки стека № {stack} не переносятся.</source>
        <translation>The cells of stack No. {stack} are not carried.</translation>
    </message>
    <message id="ExerciseWhyMissing">
        <source>Переносятся ещё стеки № {list}.</source>
        <translation>Stacks No. {list} are carried too.</translation>
    </message>
    <message id="ExerciseWhyCells">
        <source>Переносятся только ячейки с элементами: добавляемое значение ещё не в стеке.</source>
        <translation>Only the cells that hold elements are carried: the value being added is not in the stack yet.</translation>
    </message>
    <message id="ExerciseWhyAdded">
        <source>В стеке {count} из {size}: есть свободная ячейка, и {value} ложится на вершину.</source>
        <translation>The stack holds {count} of {size}: there is a free cell, and {value} goes on the top.</translation>
    </message>
    <message id="ExerciseWhyAddedQueue">
        <source>В очереди {count} из {size}: есть свободная ячейка, и {value} встаёт в хвост, в ячейку {tail}.</source>
        <translation>The queue holds {count} of {size}: there is a free cell, and {value} joins at the tail, in cell {tail}.</translation>
    </message>
    <message id="ExerciseWhyTakenStack">
        <source>Из стека достаётся верхний элемент, {value}.</source>
        <translation>A stack gives its top element, {value}.</translation>
    </message>
    <message id="ExerciseWhyTakenQueue">
        <source>Из очереди достаётся элемент из головы, {value}.</source>
        <translation>A queue gives the element at its head, {value}.</translation>
    </message>
    <message id="ExerciseWhyFull">
        <source>Все {size} ячеек заняты, и добавление даёт «{error}».</source>
        <translation>All {size} cells are taken, and the add gives &quot;{error}&quot;.</translation>
    </message>
    <message id="ExerciseWhyEmpty">
        <source>Элементов нет, и операция даёт «{error}».</source>
        <translation>There is no element, and the operation gives &quot;{error}&quot;.</translation>
    </message>
    <message id="ExerciseWhyNoMemory">
        <source>Стек № {stack} полон, и во всей памяти не осталось свободной ячейки: «{error}».</source>
        <translation>Stack No. {stack} is full, and no cell is free in the whole memory: &quot;{error}&quot;.</translation>
    </message>
    <message id="ExerciseWhyRepacked">
        <source>Стек № {stack} полон, но в памяти свободно {free}: система перепаковывает память, и значение ложится в стек.</source>
        <translation>Stack No. {stack} is full, but the memory has {free} free: the system repacks the memory, and the value goes into the stack.</translation>
    </message>
    <message id="ExerciseWhyQueueEnds">
        <source>Голова — ячейка {head}, хвост — ячейка {tail}: после ячейки {size} очередь продолжается с ячейки 1.</source>
        <translation>The head is cell {head}, the tail cell {tail}: after cell {size} the queue goes on at cell 1.</translation>
    </message>
    <message id="ExerciseMisPending">
        <source>Похоже, не посчитано добавляемое значение: его ячейка занята ещё до перепаковки, так что F на 1 меньше.</source>
        <translation>It looks as if the value being added was not counted: its cell is taken before the repacking, so F is 1 less.</translation>
    </message>
    <message id="ExerciseMisFromZero">
        <source>Похоже, ячейки отсчитаны с 0, а они нумеруются с 1, как сказано под таблицей.</source>
        <translation>It looks as if the cells were counted from 0, but they are numbered from 1, as the line under the table says.</translation>
    </message>
    <message id="ExerciseMisRounded">
        <source>Похоже, доля округлена, а дробная часть отбрасывается: стек получает ⌊F × доля⌋.</source>
        <translation>It looks as if a share was rounded, but the fraction is dropped: a stack receives ⌊F × share⌋.</translation>
    </message>
    <message id="ExerciseMisRemainder">
        <source>Похоже, остаток отдан стеку № {stack}, а всё, что осталось, получает стек № {last}.</source>
        <translation>It looks as if the rest went to stack No. {stack}, but whatever is left goes to stack No. {last}.</translation>
    </message>
    <message id="ExerciseMisEqual">
        <source>Похоже, ячейки поделены поровну, а {method} делит их по росту стеков.</source>
        <translation>It looks as if the cells were shared equally, but {method} shares them by the stacks' growth.</translation>
    </message>
    <message id="ExerciseMisAlpha">
        <source>Похоже, α взято меняющимся, а в комбинированной схеме α всегда 0; меняется оно только в адаптивной.</source>
        <translation>It looks as if α was taken as moving, but in the combined scheme α is always 0; it moves only in the adaptive one.</translation>
    </message>
    <message id="ExerciseMisUpRun">
        <source>Похоже, ряд стеков, сдвигаемых вверх, перенесён с нижнего, а его переносят с верхнего: иначе нижний затёр бы ещё не перенесённые ячейки верхнего.</source>
        <translation>It looks as if a run moving up was carried from its bottom stack, but it is carried from its top one: else the lower would overwrite cells of the upper not yet moved.</translation>
    </message>
    <message id="ExerciseMisPendingCarried">
        <source>Похоже, добавляемое значение посчитано среди перенесённых, а оно ещё не в стеке.</source>
        <translation>It looks as if the value being added was counted among the cells moved, but it is not in the stack yet.</translation>
    </message>
    <message id="ExerciseMisFull">
        <source>Похоже, стек системы принят за отдельный: когда он полон, а в памяти есть свободные ячейки, память перепаковывается.</source>
        <translation>It looks as if a stack of the system was taken for a stack on its own: when it is full and the memory has free cells, the memory is repacked.</translation>
    </message>
    <message id="ExerciseHintFree">
        <source>F = {total} − элементы в памяти, считая добавляемое значение. Вы ввели F = {yours}: пересчитайте элементы вместе с добавляемым.</source>
        <translation>F = {total} − the elements in the memory, the value being added counted. You entered F = {yours}: count the elements again with the one being added.</translation>
    </message>
    <message id="ExerciseHintBase">
        <source>Первая ячейка стека № {stack} = первая ячейка стека № {previous} + его элементы + полученные им ячейки. По вашим числам {base} + {count} + x = {yours}, то есть стек № {previous} получил бы x = {implied}: проверьте, сколько ячеек даёт ему правило метода.</source>
        <translation>The first cell of stack No. {stack} = the first cell of stack No. {previous} + its elements + the cells it received. By your numbers {base} + {count} + x = {yours}, so stack No. {previous} would have received x = {implied}: check how many cells the method's rule gives it.</translation>
    </message>
    <message id="ExerciseHintOrder">
        <source>Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд сдвигаемых вверх — с верхнего. Вы назвали {n}-м стек № {yours}: куда он сдвигается и куда его соседи?</source>
        <translation>Stacks moving down are carried in ascending order, a run moving up from its top. You named stack No. {yours} in place {n}: which way does it move, and its neighbours?</translation>
    </message>
    <message id="ExerciseHintCells">
        <source>Сложите элементы стеков, которые меняют место, без добавляемого значения: у вас {yours}.</source>
        <translation>Add up the elements of the stacks that change place, without the value being added: you have {yours}.</translation>
    </message>
    <message id="ExerciseHintNext">
        <source>Сравните элементы с ячейками: {count} из {size}.</source>
        <translation>Compare the elements with the cells: {count} of {size}.</translation>
    </message>
    <message id="ExerciseHintSystem">
        <source>В стеке № {stack} {count} из {size}, свободно в памяти {free}.</source>
        <translation>Stack No. {stack} holds {count} of {size}; the memory has {free} free.</translation>
    </message>
    <message id="ExerciseHintQueue">
        <source>За ячейкой {size} идёт ячейка 1: вы ввели голову {head} и хвост {tail}.</source>
        <translation>After cell {size} comes cell 1: you entered the head {head} and the tail {tail}.</translation>
    </message>
    <message id="ExerciseSummary">
        <source>{first} из {total} с первой попытки</source>
        <translation>{first} of {total} at the first try</translation>
    </message>
    <message id="ExerciseCsvKind">
        <source>Задача</source>
        <translation>Task</translation>
    </message>
    <message id="ExerciseCsvMethod">
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message id="ExerciseCsvSeed">
        <source>Число задачи</source>
        <translation>Task seed</translation>
    </message>
    <message id="ExerciseCsvResult">
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message id="ExerciseResultFirstTry">
        <source>с первой попытки</source>
        <translation>at the first try</translation>
    </message>
    <message id="ExerciseResultAfterHint">
        <source>после подсказки</source>
        <translation>after a hint</translation>
    </message>
    <message id="ExerciseResultShown">
        <source>показано</source>
        <translation>shown</translation>
    </message>
    <message id="ExerciseToldSeed">
        <source>Число задачи — целое от 0 до {max}.</source>
        <translation>A task's number is a whole number from 0 to {max}.</translation>
    </message>
    <message id="ExerciseShownSolution">
        <source>Решение показано.</source>
        <translation>The solution is shown.</translation>
    </message>
    <message id="ExerciseSeed">
        <source>Число задачи:</source>
        <translation>Task seed:</translation>
    </message>
    <message id="ExerciseKindLabel">
        <source>Задача:</source>
        <translation>Task:</translation>
    </message>
    <message id="ExerciseMethodLabel">
        <source>Метод:</source>
        <translation>Method:</translation>
    </message>
    <message id="ExerciseInOrder">
        <source>по порядку</source>
        <translation>in order</translation>
    </message>
    <message id="ExerciseTry">
        <source>Попытка {try} из 2</source>
        <translation>Try {try} of 2</translation>
    </message>
    <message id="ExerciseCheck">
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message id="ExerciseHint">
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message id="ExerciseShow">
        <source>Показать решение</source>
        <translation>Show the solution</translation>
    </message>
    <message id="ExerciseGoOn">
        <source>Продолжить в окне</source>
        <translation>Go on in the window</translation>
    </message>
    <message id="ExerciseNew">
        <source>Новая задача</source>
        <translation>New task</translation>
    </message>
    <message id="ExerciseSaveScore">
        <source>Сохранить счёт (CSV)…</source>
        <translation>Save the score (CSV)…</translation>
    </message>
    <message id="ExerciseSaveTitle">
        <source>Сохранить счёт упражнений</source>
        <translation>Save the exercises' score</translation>
    </message>
    <message id="ExerciseMap">
        <source>Ваша карта памяти: ↑ ↓ — стек, ← → — его первая ячейка</source>
        <translation>Your memory map: ↑ ↓ a stack, ← → its first cell</translation>
    </message>
    <message id="ExerciseMapStack">
        <source>Выбран стек № {stack}, первая ячейка {cell}</source>
        <translation>Stack No. {stack} selected, first cell {cell}</translation>
    </message>
    <message id="ExerciseMarkRight">
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message id="ExerciseMarkWrong">
        <source>неверно</source>
        <translation>wrong</translation>
    </message>
    <message id="ExerciseSolution">
        <source>Решение:</source>
        <translation>Solution:</translation>
    </message>
    <message id="FileExercises">
        <source>упражнения</source>
        <translation>exercises</translation>
    </message>
    <message id="CommandShare">
        <source>Поделиться…</source>
        <translation>Share…</translation>
    </message>
    <message id="CommandSaveState">
        <source>Сохранить состояние…</source>
        <translation>Save the state…</translation>
    </message>
    <message id="CommandOpenState">
        <source>Открыть состояние…</source>
        <translation>Open a state…</translation>
    </message>
    <message id="CommandOpenLink">
        <source>Открыть ссылку…</source>
        <translation>Open a link…</translation>
    </message>
    <message id="FileState">
        <source>состояние</source>
        <translation>state</translation>
    </message>
    <message id="StateRefused">
        <source>Состояние не открыто: {reason}.</source>
        <translation>The state was not opened: {reason}.</translation>
    </message>
    <message id="StateNotGiven">
        <source>это не состояние программы: ни ссылка на него, ни его файл</source>
        <translation>this is neither a link to a state of the program nor its file</translation>
    </message>
    <message id="StateCannotOpen">
        <source>файл {file} не открывается: {reason}</source>
        <translation>cannot open the file {file}: {reason}</translation>
    </message>
    <message id="ShareTitle">
        <source>Поделиться</source>
        <translation>Share</translation>
    </message>
    <message id="ShareLinkLabel">
        <source>Ссылка на это состояние окна:</source>
        <translation>A link to the window as it is now:</translation>
    </message>
    <message id="ShareCopy">
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message id="ShareCopied">
        <source>Ссылка скопирована</source>
        <translation>The link is copied</translation>
    </message>
    <message id="OpenLinkTitle">
        <source>Открыть ссылку</source>
        <translation>Open a link</translation>
    </message>
    <message id="OpenLinkLabel">
        <source>Вставьте ссылку на состояние:</source>
        <translation>Paste a link to a state:</translation>
    </message>
    <message id="OpenLinkOpen">
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message id="OpenStateTitle">
        <source>Открыть состояние</source>
        <translation>Open a state</translation>
    </message>
    <message id="SaveStateTitle">
        <source>Сохранить состояние</source>
        <translation>Save the state</translation>
    </message>
    <message id="StateOpened">
        <source>Состояние открыто</source>
        <translation>The state is opened</translation>
    </message>
</context>
<context>
    <name>lesson</name>
    <message id="LessonStepOf">
        <source>Шаг {step} из {count}</source>
        <translation>Step {step} of {count}</translation>
    </message>
    <message id="LessonEnteredTold">
        <source>Шаг {step} из {count}. {told}</source>
        <translation>Step {step} of {count}. {told}</translation>
    </message>
    <message id="LessonExerciseOpen">
        <source>Упражнение шага ещё не решено</source>
        <translation>The step's exercise is not done yet</translation>
    </message>
    <message id="LessonExerciseDone">
        <source>Упражнение шага: {result}</source>
        <translation>The step's exercise: {result}</translation>
    </message>
    <message id="LessonExerciseNoRepacking">
        <source>У упражнения шага нет задачи: в его состоянии добавление не перепаковывает память</source>
        <translation>The step's exercise has no task: in its state the push makes no repacking</translation>
    </message>
    <message id="LessonExerciseStateRefused">
        <source>У упражнения шага нет задачи: состояние не подходит: {value}</source>
        <translation>The step's exercise has no task: the state is refused: {value}</translation>
    </message>
    <message id="LessonStateTold">
        <source>Состояние шага не подходит: {value}. Окно осталось как было.</source>
        <translation>The step's state is refused: {value}. The window stays as it was.</translation>
    </message>
    <message id="LessonScore">
        <source>Баллы урока: {raw} из {max}</source>
        <translation>The lesson's score: {raw} of {max}</translation>
    </message>
    <message id="LessonStatusNotAttempted">
        <source>Урок не начат</source>
        <translation>The lesson is not started</translation>
    </message>
    <message id="LessonStatusIncomplete">
        <source>Урок не завершён</source>
        <translation>The lesson is not finished</translation>
    </message>
    <message id="LessonStatusCompleted">
        <source>Урок пройден</source>
        <translation>The lesson is completed</translation>
    </message>
    <message id="LessonStatusPassed">
        <source>Урок сдан</source>
        <translation>The lesson is passed</translation>
    </message>
    <message id="LessonStatusFailed">
        <source>Урок не сдан</source>
        <translation>The lesson is not passed</translation>
    </message>
    <message id="LessonPlayed">
        <source>Действие {played} из {count}: {words}</source>
        <translation>Operation {played} of {count}: {words}</translation>
    </message>
    <message id="LessonPlaceRefused">
        <source>Сохранённое место в уроке повреждено или от другого урока.</source>
        <translation>The saved place in the lesson is damaged or belongs to another lesson.</translation>
    </message>
    <message id="LessonWindowTitle">
        <source>Урок — {title}</source>
        <translation>Lesson — {title}</translation>
    </message>
    <message id="LessonBack">
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message id="LessonNext">
        <source>Далее</source>
        <translation>Next</translation>
    </message>
    <message id="LessonPlay">
        <source>Играть</source>
        <translation>Play</translation>
    </message>
    <message id="LessonPause">
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message id="LessonStepOperation">
        <source>Одно действие</source>
        <translation>One operation</translation>
    </message>
    <message id="LessonReplay">
        <source>Сначала</source>
        <translation>Replay</translation>
    </message>
    <message id="LessonSpeed">
        <source>Скорость</source>
        <translation>Speed</translation>
    </message>
    <message id="LessonText">
        <source>Текст шага</source>
        <translation>The step's text</translation>
    </message>
    <message id="LessonQuestion">
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message id="LessonOperations">
        <source>Действия шага</source>
        <translation>The step's operations</translation>
    </message>
    <message id="LessonOperationDone">
        <source>{words} — выполнено</source>
        <translation>{words} — done</translation>
    </message>
    <message id="LessonOperationNext">
        <source>{words} — следующее</source>
        <translation>{words} — next</translation>
    </message>
    <message id="LessonOpenExercise">
        <source>Решить упражнение…</source>
        <translation>Do the exercise…</translation>
    </message>
    <message id="LessonOpen">
        <source>Открыть урок…</source>
        <translation>Open a lesson…</translation>
    </message>
    <message id="LessonOpenTitle">
        <source>Открыть урок</source>
        <translation>Open a lesson</translation>
    </message>
    <message id="LessonFilter">
        <source>Уроки (*.json)</source>
        <translation>Lessons (*.json)</translation>
    </message>
    <message id="LessonRefused">
        <source>Урок не открыт</source>
        <translation>The lesson is not opened</translation>
    </message>
</context>
</TS>
