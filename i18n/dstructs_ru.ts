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
        <source>{record} из {count}</source>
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
    <message id="FileStack">
        <source>стек</source>
    </message>
    <message id="FileQueue">
        <source>очередь</source>
    </message>
    <message id="FileSystemStack">
        <source>стек-{stack}</source>
    </message>
    <message id="FileMemoryMap">
        <source>карта-памяти</source>
    </message>
    <message id="FileRepacking">
        <source>перепаковка</source>
    </message>
    <message id="FileHistory">
        <source>история</source>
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
        <source>Стек № {stack}</source>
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
        <source>Активный стек № {stack}</source>
    </message>
    <message id="MethodNumber">
        <source>Метод {method}</source>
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
        <source>Таймер 1: {action}</source>
    </message>
    <message id="Timer2Prefix">
        <source>Таймер 2: {action}</source>
    </message>
    <message id="AddToStack">
        <source>Добавить {value} в стек</source>
    </message>
    <message id="AddToQueue">
        <source>Добавить {value} в очередь</source>
    </message>
    <message id="AddToSystem">
        <source>Добавить {value} в стек № {stack}</source>
    </message>
    <message id="TakeFromStack">
        <source>Достать из стека</source>
    </message>
    <message id="TakeFromQueue">
        <source>Достать из очереди</source>
    </message>
    <message id="TakeFromSystem">
        <source>Достать из стека № {stack}</source>
    </message>
    <message id="AddedToStack">
        <source>Добавлено {value} в стек</source>
    </message>
    <message id="AddedToQueue">
        <source>Добавлено {value} в очередь</source>
    </message>
    <message id="AddedToSystem">
        <source>Добавлено {value} в стек № {stack}</source>
    </message>
    <message id="TakenFromStack">
        <source>Извлечено {value} из стека</source>
    </message>
    <message id="TakenFromQueue">
        <source>Извлечено {value} из очереди</source>
    </message>
    <message id="TakenFromSystem">
        <source>Извлечено {value} из стека № {stack}</source>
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
        <source>кадр {frame} из {count}</source>
    </message>
    <message id="NoDisplay">
        <source>dstructs: нет дисплея, на котором можно открыть окно (не задана ни переменная DISPLAY, ни WAYLAND_DISPLAY). Запустите программу в сеансе рабочего стола или откройте её веб-версию в браузере: страницу раздаёт ./run.sh --web.</source>
    </message>
    <message id="LangUsage">
        <source>dstructs: --lang принимает ru или en</source>
    </message>
    <message id="UnknownOption">
        <source>dstructs: неизвестный параметр {argument}</source>
    </message>
    <message id="StrayArgument">
        <source>dstructs: лишний аргумент {argument}</source>
    </message>
    <message id="OptionNeedsValue">
        <source>dstructs: после {argument} нужно значение</source>
    </message>
    <message id="Usage">
        <source>Использование: dstructs [--lang ru|en] [параметры Qt: -platform ИМЯ, -display ДИСПЛЕЙ, -geometry ГЕОМЕТРИЯ, -style СТИЛЬ …]. Подробнее: man dstructs</source>
    </message>
    <message id="ClipCannotOpen">
        <source>Cannot open AVI</source>
    </message>
    <message id="ClipFileInFolder">
        <source>File &quot;{file}&quot; in folder &quot;{folder}&quot;: {reason}</source>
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
        <source>the file is over {mebibytes} MiB, far larger than a logo</source>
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
        <source>the clip is far larger than a logo: too many pixels or frames (a picture may be at most {width} x {height})</source>
    </message>
    <message id="ClipUnknownError">
        <source>unknown error</source>
    </message>
    <message id="StateTooLarge">
        <source>документ больше {limit} байт</source>
    </message>
    <message id="StateTooDeep">
        <source>вложенность документа глубже {limit} уровней</source>
    </message>
    <message id="StateNotJson">
        <source>текст не JSON: ошибка в байте {byte}</source>
    </message>
    <message id="StateNotOurs">
        <source>{field}: это не состояние программы (нужно «{format}»)</source>
    </message>
    <message id="StateMissing">
        <source>нет поля {field}</source>
    </message>
    <message id="StateUnknownField">
        <source>{field} — не поле состояния</source>
    </message>
    <message id="StateNotObject">
        <source>{field} должно быть объектом {…}</source>
    </message>
    <message id="StateNotInteger">
        <source>{field} должно быть целым числом</source>
    </message>
    <message id="StateNotNumber">
        <source>{field} должно быть числом</source>
    </message>
    <message id="StateNotBoolean">
        <source>{field} должно быть true или false</source>
    </message>
    <message id="StateNotString">
        <source>{field} должно быть текстом в кавычках</source>
    </message>
    <message id="StateNotList">
        <source>{field} должно быть списком из {count} элементов</source>
    </message>
    <message id="StateListTooLong">
        <source>{field} должно быть списком не длиннее {count} элементов</source>
    </message>
    <message id="StateNotChoice">
        <source>{field} должно быть одним из: {choices}</source>
    </message>
    <message id="StateOutOfRange">
        <source>{field} равно {value}, а должно быть от {low} до {high}</source>
    </message>
    <message id="StateMustBe">
        <source>{field} должно быть {expected}</source>
    </message>
    <message id="StateBaseOrder">
        <source>{field} равно {value}, это меньше предыдущей базы {previous}</source>
    </message>
    <message id="StateOverCapacity">
        <source>{field}: {count} элементов, а в стеке {cells} ячеек</source>
    </message>
    <message id="StateDisagrees">
        <source>{field} не согласуется с {other}</source>
    </message>
    <message id="StateTextTooLong">
        <source>{field} длиннее {limit} байт</source>
    </message>
    <message id="ModuleFailed">
        <source>Программа не запустилась: не загрузился её модуль WebAssembly ({reason}). Перезагрузите страницу; если это сообщение останется, страница на сервере неполная.</source>
    </message>
    <message id="PageLanguage">
        <source>Язык:</source>
    </message>
    <message id="CommandKeys">
        <source>Клавиши</source>
    </message>
    <message id="KeysColumnCommand">
        <source>Команда</source>
    </message>
    <message id="KeysInValueField">
        <source>{keys} в поле значения</source>
    </message>
    <message id="KeysStepBack">
        <source>Перепаковка: шаг анимации назад</source>
    </message>
    <message id="KeysStepForward">
        <source>Перепаковка: шаг анимации вперёд</source>
    </message>
    <message id="KeysRewind">
        <source>Перепаковка: к началу анимации</source>
    </message>
    <message id="KeysToEnd">
        <source>Перепаковка: к концу анимации</source>
    </message>
    <message id="KeysClose">
        <source>Закрыть окно «Клавиши», «Перепаковка» или «История»</source>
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
<context>
    <name>page</name>
    <message id="PageDescription">
        <source>Учебная программа о динамических структурах данных: стек, кольцевая очередь и десять стеков в 50 общих ячейках с четырьмя способами перепаковки.</source>
    </message>
    <message id="NoScript">
        <source>Для работы этой страницы нужны JavaScript и WebAssembly.</source>
    </message>
    <message id="ScriptMissing">
        <source>нет файла {file}</source>
    </message>
    <message id="MessageOk">
        <source>OK</source>
    </message>
</context>
<context>
    <name>counted</name>
    <message id="CountCells" numerus="yes">
        <source>%n ячеек</source>
        <translation>
            <numerusform>%n ячейка</numerusform>
            <numerusform>%n ячейки</numerusform>
            <numerusform>%n ячеек</numerusform>
        </translation>
    </message>
    <message id="CountFreeCells" numerus="yes">
        <source>%n свободных ячеек</source>
        <translation>
            <numerusform>%n свободная ячейка</numerusform>
            <numerusform>%n свободные ячейки</numerusform>
            <numerusform>%n свободных ячеек</numerusform>
        </translation>
    </message>
    <message id="CountSteps" numerus="yes">
        <source>%n шагов</source>
        <translation>
            <numerusform>%n шаг</numerusform>
            <numerusform>%n шага</numerusform>
            <numerusform>%n шагов</numerusform>
        </translation>
    </message>
    <message id="CountElements" numerus="yes">
        <source>%n элементов</source>
        <translation>
            <numerusform>%n элемент</numerusform>
            <numerusform>%n элемента</numerusform>
            <numerusform>%n элементов</numerusform>
        </translation>
    </message>
    <message id="CountRepackings" numerus="yes">
        <source>%n перепаковок</source>
        <translation>
            <numerusform>%n перепаковка</numerusform>
            <numerusform>%n перепаковки</numerusform>
            <numerusform>%n перепаковок</numerusform>
        </translation>
    </message>
    <message id="CountSeconds" numerus="yes">
        <source>%n секунд</source>
        <translation>
            <numerusform>%n секунда</numerusform>
            <numerusform>%n секунды</numerusform>
            <numerusform>%n секунд</numerusform>
        </translation>
    </message>
    <message id="CountCellsOf" numerus="yes">
        <source>%n ячеек (из)</source>
        <translation>
            <numerusform>%n ячейки</numerusform>
            <numerusform>%n ячеек</numerusform>
            <numerusform>%n ячеек</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>explanation</name>
    <message id="ExplainMethod0">
        <source>метод 1 (поровну)</source>
    </message>
    <message id="ExplainMethod1">
        <source>метод 2 (тенденции роста)</source>
    </message>
    <message id="ExplainMethod2">
        <source>метод 3 (комбинированный)</source>
    </message>
    <message id="ExplainMethod3">
        <source>метод 4 (адаптивный)</source>
    </message>
    <message id="ExplainStack">
        <source>стек № {n}</source>
    </message>
    <message id="ExplainStackRange">
        <source>стеки № {list}</source>
    </message>
    <message id="ExplainWindowTitle">
        <source>Перепаковка — {method}</source>
    </message>
    <message id="ExplainTitle">
        <source>Перепаковка № {number}, {method}: стек № {stack} переполнился при добавлении {value}</source>
    </message>
    <message id="ExplainColStack">
        <source>стек</source>
    </message>
    <message id="ExplainColCount">
        <source>элементов</source>
    </message>
    <message id="ExplainColOldBase">
        <source>старая база</source>
    </message>
    <message id="ExplainColOldSize">
        <source>старая ёмкость</source>
    </message>
    <message id="ExplainColGrowth">
        <source>рост</source>
    </message>
    <message id="ExplainColShare">
        <source>доля</source>
    </message>
    <message id="ExplainColExactPart">
        <source>F × доля</source>
    </message>
    <message id="ExplainColReceived">
        <source>получено</source>
    </message>
    <message id="ExplainColNewBase">
        <source>новая база</source>
    </message>
    <message id="ExplainColNewSize">
        <source>новая ёмкость</source>
    </message>
    <message id="ExplainColMoved">
        <source>перенесено</source>
    </message>
    <message id="ExplainHintStack">
        <source>Номер стека; стеки нумеруются с 1, как в окне.</source>
    </message>
    <message id="ExplainHintCount">
        <source>Сколько элементов в стеке; у переполнившегося стека считается и добавляемое значение.</source>
    </message>
    <message id="ExplainHintOldBase">
        <source>Первая ячейка области стека до перепаковки; «—», если у стека не было ни одной ячейки.</source>
    </message>
    <message id="ExplainHintOldSize">
        <source>Сколько ячеек было в области стека до перепаковки.</source>
    </message>
    <message id="ExplainHintGrowth">
        <source>На сколько элементов стек вырос с прошлой перепаковки (при первой — с начала работы); стек, который уменьшился, считается не выросшим.</source>
    </message>
    <message id="ExplainHintShare">
        <source>Какая часть свободных ячеек F причитается стеку, до тысячных; точное значение — в правиле под таблицей.</source>
    </message>
    <message id="ExplainHintExactPart">
        <source>Точное произведение F × доля; стек получает его целую часть, а стек № 10 — всё, что осталось.</source>
    </message>
    <message id="ExplainHintReceived">
        <source>Сколько свободных ячеек получил стек.</source>
    </message>
    <message id="ExplainHintNewBase">
        <source>Первая ячейка области стека после перепаковки; «—», если у стека нет ни одной ячейки.</source>
    </message>
    <message id="ExplainHintNewSize">
        <source>Сколько ячеек в области стека после перепаковки: его элементы и полученные свободные ячейки.</source>
    </message>
    <message id="ExplainHintMoved">
        <source>Сколько ячеек с элементами стека перенесено на новое место; добавляемое значение не переносится, оно записывается после.</source>
    </message>
    <message id="ExplainTotal">
        <source>Итого</source>
    </message>
    <message id="ExplainLegend">
        <source>Стеки и ячейки памяти нумеруются с 1: стеки № 1–{stacks}, ячейки 1–{cells}. Столбец «элементов» считает и добавляемое значение, «получено» — свободные ячейки, которые стек получил, «перенесено» — ячейки с элементами, сдвинутые на новое место. Подсказка у заголовка столбца объясняет его.</source>
    </message>
    <message id="ExplainFreeCells">
        <source>Свободных ячеек F = {total} − {used} = {free}: из {total} ячеек памяти {used} заняты элементами, считая добавляемое значение.</source>
    </message>
    <message id="ExplainEqualRule">
        <source>Метод 1 делит их поровну: каждый стек получает ⌊F / {stacks}⌋ = ⌊{free} / {stacks}⌋ = {each}.</source>
    </message>
    <message id="ExplainEqualRest">
        <source>Стек № {last} получает ещё и остаток деления: {free} − {stacks} × {each} = {rest}, всего {received}.</source>
    </message>
    <message id="ExplainGrowthSinceStart">
        <source>с начала работы (это первая перепаковка, а до неё все стеки были пусты)</source>
    </message>
    <message id="ExplainGrowthSinceLast">
        <source>с прошлой перепаковки</source>
    </message>
    <message id="ExplainGrowthRule">
        <source>Метод 2 делит их пропорционально росту стеков {since}: всего стеки выросли на Σ = {sum}. Доля стека — его рост, делённый на Σ и записанный как число double, и стек получает ⌊F × доля⌋ ячеек.</source>
    </message>
    <message id="ExplainGrowthPart">
        <source>Стек № {stack} вырос на {growth}: его доля {part}/{total} {share}, и он получает {take}.</source>
    </message>
    <message id="ExplainShareApprox">
        <source>≈ {rounded} (число double {stored})</source>
    </message>
    <message id="ExplainTake">
        <source>⌊{free} × {share}⌋ = {received}</source>
    </message>
    <message id="ExplainTakeExact">
        <source>⌊{free} × {stored}⌋ = ⌊{exact}⌋ = {received}</source>
    </message>
    <message id="ExplainNoGrowthRest">
        <source>Остальные стеки, кроме стека № {last}, не выросли и по доле свободных ячеек не получают.</source>
    </message>
    <message id="ExplainCombinedRule">
        <source>Метод {method} смешивает равную долю и долю роста: доля стека = (1 − α) × 1/{stacks} + α × рост / Σ, где рост — на сколько элементов вырос стек {since}, Σ = {total} — рост всех стеков вместе, а α = {alpha} — вес доли роста, от 0 до 1. Стек получает ⌊F × доля⌋ ячеек.</source>
    </message>
    <message id="ExplainCombinedPart">
        <source>Стек № {stack} (рост {growth}): доля (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} {share}, и он получает {take}.</source>
    </message>
    <message id="ExplainCombinedPartGroup">
        <source>Стеки № {list} (рост {growth} у каждого): доля (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} {share}, и каждый получает {take}.</source>
    </message>
    <message id="ExplainCombinedAlphaZero">
        <source>В методе 3 α равно 0 всё время работы системы: менять α умеет только метод 4, по частоте перепаковок. Поэтому доля каждого стека — 1/{stacks}, и метод 3 делит свободные ячейки так же, как метод 1.</source>
    </message>
    <message id="ExplainAdaptiveWhy">
        <source>Метод 4 подбирает α по частоте перепаковок: если они участились, ячейки розданы не туда, где стеки растут, и α растёт, чтобы больше свободных ячеек доставалось растущим стекам; если стали реже, α уменьшается, и раздача ближе к равной.</source>
    </message>
    <message id="ExplainTruncationLoss">
        <source>Доля {share} хранится в двоичной записи как {stored}, чуть меньше {share}, поэтому точное произведение чуть меньше {whole}, и потерянная ячейка уходит стеку № {last}.</source>
    </message>
    <message id="ExplainExactProduct">
        <source>Произведение берётся точно, а не округляется сначала до double, как в консоли, где {free} × {share} даёт {whole}.</source>
    </message>
    <message id="ExplainRestToLast">
        <source>Стек № {last} получает всё, что осталось: {free} − {handed} = {received}.</source>
    </message>
    <message id="ExplainRestOwnAndLost">
        <source>Стек № {last} получает всё, что осталось: {free} − {handed} = {received}; из них его собственная доля — {own}, а {lost} потеряно при отбрасывании дробных частей.</source>
    </message>
    <message id="ExplainRestOwn">
        <source>Стек № {last} получает всё, что осталось: {free} − {handed} = {received}; это его собственная доля, при отбрасывании дробных частей ничего не потеряно.</source>
    </message>
    <message id="ExplainRestLost">
        <source>Стек № {last} получает всё, что осталось: {free} − {handed} = {received}; своей доли у него нет, всё это потеряно другими стеками при отбрасывании дробных частей.</source>
    </message>
    <message id="ExplainAlphaFirst">
        <source>Это первая перепаковка, и α пересчитывается сразу.</source>
    </message>
    <message id="ExplainAlphaDue">
        <source>С прошлого пересчёта α прошло {seconds}, больше {period}, и α пересчитывается.</source>
    </message>
    <message id="ExplainAlphaTooSoon">
        <source>α не пересчитывается: с прошлого пересчёта прошло {seconds}, а нужно больше {period}; перепаковок за это время: {delta}.</source>
    </message>
    <message id="ExplainAlphaCounts">
        <source>Перепаковок за это время: {delta}, за прошлый промежуток: {last}.</source>
    </message>
    <message id="ExplainAlphaCountsFirst">
        <source>Перепаковок с начала работы: {delta}; прошлого промежутка ещё не было, и для него считается {last}.</source>
    </message>
    <message id="ExplainAlphaUp">
        <source>Их стало больше, и α для следующих перепаковок растёт с {alpha} до {after}.</source>
    </message>
    <message id="ExplainAlphaDown">
        <source>Их стало меньше, и α для следующих перепаковок уменьшается с {alpha} до {after}.</source>
    </message>
    <message id="ExplainAlphaSame">
        <source>Их столько же, и α остаётся {after}.</source>
    </message>
    <message id="ExplainAlphaAtLimit">
        <source>α уже на краю промежутка от 0 до 1 и остаётся {after}.</source>
    </message>
    <message id="ExplainFullStack">
        <source>Стек № {stack} полон: элементов в нём столько же, сколько ячеек ({size}), и значение {value} в него не помещается.</source>
    </message>
    <message id="ExplainNoCellStack">
        <source>У стека № {stack} нет ни одной ячейки, и значение {value} в него не помещается.</source>
    </message>
    <message id="ExplainCarriesCells">
        <source>Перепаковка переносит {cells} за {steps}.</source>
    </message>
    <message id="ExplainMoveOrder">
        <source>Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены.</source>
    </message>
    <message id="ExplainEmptyStepLast">
        <source>Последний шаг даёт новые границы пустым стекам.</source>
    </message>
    <message id="ExplainCarriesNothing">
        <source>Перепаковка не переносит ни одной ячейки: один шаг даёт новые границы пустым стекам.</source>
    </message>
    <message id="ExplainOnlySizes">
        <source>Перепаковка не переносит ни одной ячейки: меняются только размеры областей.</source>
    </message>
    <message id="ExplainMoveStep">
        <source>Шаг {step} из {count}: {block} ({cells}) переносится {direction} из {from} в {to}.</source>
    </message>
    <message id="ExplainMoveBlockStep">
        <source>Шаг {step} из {count}: {block} ({cells}) переносятся {direction} из {from} в {to}.</source>
    </message>
    <message id="ExplainUp">
        <source>вверх</source>
    </message>
    <message id="ExplainDown">
        <source>вниз</source>
    </message>
    <message id="ExplainCellsFrom">
        <source>ячеек {first}–{last}</source>
    </message>
    <message id="ExplainCellFrom">
        <source>ячейки {first}</source>
    </message>
    <message id="ExplainCellsTo">
        <source>ячейки {first}–{last}</source>
    </message>
    <message id="ExplainCellTo">
        <source>ячейку {first}</source>
    </message>
    <message id="ExplainEmptyStep">
        <source>Шаг {step} из {count}: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: {list}.</source>
    </message>
    <message id="ExplainEmptyGets">
        <source>{block} — теперь ячейки {first}–{last}</source>
    </message>
    <message id="ExplainEmptyGetsCell">
        <source>{block} — теперь ячейка {first}</source>
    </message>
    <message id="ExplainEmptyNone">
        <source>{block} — теперь без ячеек</source>
    </message>
    <message id="ExplainPush">
        <source>Затем значение {value} добавляется в стек № {stack}.</source>
    </message>
</context>
<context>
    <name>description</name>
    <message id="DescribeStack">
        <source>Стек</source>
    </message>
    <message id="DescribeSystemStack">
        <source>Стек № {n}</source>
    </message>
    <message id="DescribeEmptyStack">
        <source>{stack} пуст</source>
    </message>
    <message id="DescribeStackHolds">
        <source>{stack}, {elements}: {values}</source>
    </message>
    <message id="DescribeEmptyQueue">
        <source>Очередь пуста</source>
    </message>
    <message id="DescribeQueueHolds">
        <source>Очередь, {elements}: {values}</source>
    </message>
    <message id="DescribeTop">
        <source>вершина {value}</source>
    </message>
    <message id="DescribeHead">
        <source>голова {value}</source>
    </message>
    <message id="DescribeTail">
        <source>хвост {value}</source>
    </message>
    <message id="DescribeHeadAndTail">
        <source>голова и хвост {value}</source>
    </message>
    <message id="DescribeMemory">
        <source>Общая память: {cells}, занято {used}.</source>
    </message>
    <message id="DescribeMapStack">
        <source>{stack}: {count} из {cells}</source>
    </message>
    <message id="DescribeActive">
        <source>{stack} (активный)</source>
    </message>
    <message id="DescribeRepacking">
        <source>Перепаковка № {n}</source>
    </message>
</context>
</TS>
