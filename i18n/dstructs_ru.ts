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
    <message id="PageExerciseMethodChoice">
        <source>{number}: {name}</source>
    </message>
    <message id="PageExerciseInOrder">
        <source>по порядку, от простых к сложным</source>
    </message>
    <message id="PageExerciseSeedTake">
        <source>Начать</source>
    </message>
    <message id="PageExerciseCheck">
        <source>Проверить</source>
    </message>
    <message id="PageExerciseHint">
        <source>Подсказка</source>
    </message>
    <message id="PageExerciseShow">
        <source>Показать решение</source>
    </message>
    <message id="PageExerciseGoOn">
        <source>Продолжить</source>
    </message>
    <message id="PageExerciseNew">
        <source>Новая задача</source>
    </message>
    <message id="PageExerciseTry">
        <source>Попытка {try} из 2</source>
    </message>
    <message id="PageExerciseMap">
        <source>Карта памяти ответа: стрелки вверх и вниз выбирают стек, влево и вправо двигают его первую ячейку</source>
    </message>
    <message id="PageExerciseMapStack">
        <source>Выбран стек № {stack}, первая ячейка {cell}</source>
    </message>
    <message id="PageExerciseSolution">
        <source>Решение: {title}</source>
    </message>
    <message id="PageExerciseRight">
        <source>верно</source>
    </message>
    <message id="PageExerciseWrong">
        <source>неверно</source>
    </message>
    <message id="PageLessonTitle">
        <source>Урок</source>
    </message>
    <message id="PageLessonUnknown">
        <source>Урока «{name}» нет среди уроков программы; они: {names}</source>
    </message>
    <message id="PageLessonOtherSite">
        <source>Урок не открыт: {address} — не адрес на сайте этой страницы, а страница открывает уроки только со своего сайта</source>
    </message>
    <message id="PageLessonRefused">
        <source>Урок не открывается: в нём ошибки</source>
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
        <source>Использование: dstructs [--lang ru|en] [--lesson ФАЙЛ] [--check-lesson ФАЙЛ] [--state ФАЙЛ|ССЫЛКА | ФАЙЛ | ССЫЛКА] [параметры Qt: -platform ИМЯ, -display ДИСПЛЕЙ, -geometry ГЕОМЕТРИЯ, -style СТИЛЬ …]. Подробнее: man dstructs</source>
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
    <message id="LessonError">
        <source>{file}:{line}:{column}: ошибка: {message}</source>
    </message>
    <message id="LessonWarning">
        <source>{file}:{line}:{column}: предупреждение: {message}</source>
    </message>
    <message id="LessonTooLarge">
        <source>урок больше {value} байт</source>
    </message>
    <message id="LessonTooDeep">
        <source>вложенность урока глубже {value} уровней</source>
    </message>
    <message id="LessonNotJson">
        <source>здесь текст перестаёт быть JSON</source>
    </message>
    <message id="LessonMustBe">
        <source>{field} должно быть {value}</source>
    </message>
    <message id="LessonOtherVersion">
        <source>{field}: урок версии {value}, а программа читает версию {other}</source>
    </message>
    <message id="LessonMissing">
        <source>нет поля {field}</source>
    </message>
    <message id="LessonUnknownField">
        <source>{field} — не поле урока (здесь бывают: {value})</source>
    </message>
    <message id="LessonNotObject">
        <source>{field} должно быть объектом {…}</source>
    </message>
    <message id="LessonNotInteger">
        <source>{field} должно быть целым числом</source>
    </message>
    <message id="LessonNotString">
        <source>{field} должно быть текстом в кавычках</source>
    </message>
    <message id="LessonNotLines">
        <source>{field} должно быть текстом в кавычках или списком строк [&quot;…&quot;, &quot;…&quot;]</source>
    </message>
    <message id="LessonNotList">
        <source>{field} должно быть списком […]</source>
    </message>
    <message id="LessonTooMany">
        <source>{field}: больше {value} элементов</source>
    </message>
    <message id="LessonNotChoice">
        <source>{field} должно быть одним из: {value}</source>
    </message>
    <message id="LessonOutOfRange">
        <source>{field} равно {value}, а должно быть от {other} до {last}</source>
    </message>
    <message id="LessonTextTooLong">
        <source>{field} длиннее {value} байт</source>
    </message>
    <message id="LessonEmpty">
        <source>{field} пусто</source>
    </message>
    <message id="LessonControlCharacter">
        <source>{field} содержит управляющий символ U+{value}</source>
    </message>
    <message id="LessonLooksLikeMarkup">
        <source>{field} содержит «{value}», похожее на разметку HTML: тексты показываются так, как написаны, и разметкой не бывают</source>
    </message>
    <message id="LessonLanguageTwice">
        <source>{field}: язык {value} назван дважды</source>
    </message>
    <message id="LessonStateRefused">
        <source>{field}: состояние не подходит: {value}</source>
    </message>
    <message id="LessonNotOperation">
        <source>{field}: «{value}» — не действие истории; действия: {other}</source>
    </message>
    <message id="LessonExerciseEither">
        <source>{field}: нужны либо method и seed, либо state</source>
    </message>
    <message id="LessonTooManyFaults">
        <source>ошибок больше {value}, остальные не показаны</source>
    </message>
    <message id="LessonCannotOpen">
        <source>{file}: ошибка: файл не открывается: {reason}</source>
    </message>
    <message id="LessonGood">
        <source>{file}: урок в порядке, шагов: {steps}</source>
    </message>
    <message id="LinkTooLong">
        <source>ссылка длиннее {limit} знаков</source>
    </message>
    <message id="LinkTooLarge">
        <source>ссылка распаковывается больше чем в {limit} байт</source>
    </message>
    <message id="LinkDamaged">
        <source>ссылка повреждена: её текст не распаковывается в состояние</source>
    </message>
    <message id="LinkOtherVersion">
        <source>ссылка версии {version}, а программа читает версию {ours}</source>
    </message>
    <message id="ModuleFailed">
        <source>Программа не запустилась: не загрузился её модуль WebAssembly ({reason}). Перезагрузите страницу; если это сообщение останется, страница на сервере неполная.</source>
    </message>
    <message id="PageLanguage">
        <source>Язык:</source>
    </message>
    <message id="CommandExercises">
        <source>Упражнения</source>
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
    <message id="CountAfterHint" numerus="yes">
        <source>%n после подсказки</source>
        <translation>
            <numerusform>%n после подсказки</numerusform>
            <numerusform>%n после подсказки</numerusform>
            <numerusform>%n после подсказки</numerusform>
        </translation>
    </message>
    <message id="CountShown" numerus="yes">
        <source>%n показано</source>
        <translation>
            <numerusform>%n показана</numerusform>
            <numerusform>%n показаны</numerusform>
            <numerusform>%n показано</numerusform>
        </translation>
    </message>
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
<context>
    <name>exercise</name>
    <message id="ExerciseKindBases">
        <source>Где окажутся стеки?</source>
    </message>
    <message id="ExerciseKindMoves">
        <source>Какие стеки переносятся и в каком порядке?</source>
    </message>
    <message id="ExerciseKindNext">
        <source>Что будет дальше?</source>
    </message>
    <message id="ExerciseQuestion">
        <source>{kind} ({method}, число задачи {seed})</source>
    </message>
    <message id="ExerciseQuestionLinear">
        <source>{kind} (число задачи {seed})</source>
    </message>
    <message id="ExerciseAskBases">
        <source>Введите F и новую первую ячейку каждого стека после перепаковки.</source>
    </message>
    <message id="ExerciseAskMoves">
        <source>Назовите стеки, ячейки которых переносятся, в порядке переноса, и сколько ячеек перенесено всего.</source>
    </message>
    <message id="ExerciseAskNext">
        <source>Выберите, чем кончится операция.</source>
    </message>
    <message id="ExerciseAskQueue">
        <source>Выберите, чем кончится операция, и введите ячейки головы и хвоста очереди после неё.</source>
    </message>
    <message id="ExerciseGivenMethod">
        <source>Метод: {method}.</source>
    </message>
    <message id="ExerciseGivenPush">
        <source>В стек № {stack} добавляется {value}.</source>
    </message>
    <message id="ExerciseGivenTake">
        <source>Из стека № {stack} достаётся значение.</source>
    </message>
    <message id="ExerciseGivenStack">
        <source>Стек № {stack}: {elements}, ячейки {first}–{last}.</source>
    </message>
    <message id="ExerciseGivenStackNoCell">
        <source>Стек № {stack}: {elements}, ячеек нет.</source>
    </message>
    <message id="ExerciseGivenPrev">
        <source>При прошлой перепаковке в нём было {prev}.</source>
    </message>
    <message id="ExerciseGivenAlpha">
        <source>α = {alpha}.</source>
    </message>
    <message id="ExerciseGivenClock">
        <source>Часы задачи: перепаковка будет на {now}-й секунде.</source>
    </message>
    <message id="ExerciseGivenAdaptFirst">
        <source>α ещё не обновлялось; перепаковок было {reloc}.</source>
    </message>
    <message id="ExerciseGivenAdapt">
        <source>α обновлялось на {last}-й секунде, при {lastReloc}-й перепаковке; в интервале перед тем их было {lastDelta}; перепаковок было {reloc}; период {period}.</source>
    </message>
    <message id="ExerciseGivenLinear">
        <source>Стек на {size} ячеек, элементов {count}: {cells} (снизу вверх).</source>
    </message>
    <message id="ExerciseGivenQueue">
        <source>Очередь на {size} ячеек, элементов {count}, голова в ячейке {head}, хвост в ячейке {tail}: {cells} (от головы).</source>
    </message>
    <message id="ExerciseGivenNothing">
        <source>нет</source>
    </message>
    <message id="ExerciseGivenAdd">
        <source>Операция: добавить {value}.</source>
    </message>
    <message id="ExerciseGivenGet">
        <source>Операция: достать.</source>
    </message>
    <message id="ExerciseFieldFree">
        <source>F, свободных ячеек</source>
    </message>
    <message id="ExerciseFieldFirstCell">
        <source>Первая ячейка стека № {stack}</source>
    </message>
    <message id="ExerciseFieldOrder">
        <source>Стек, переносимый {n}-м</source>
    </message>
    <message id="ExerciseFieldCellsMoved">
        <source>Перенесено ячеек всего</source>
    </message>
    <message id="ExerciseFieldOutcome">
        <source>Исход</source>
    </message>
    <message id="ExerciseFieldTaken">
        <source>Взятое значение</source>
    </message>
    <message id="ExerciseFieldHead">
        <source>Ячейка головы</source>
    </message>
    <message id="ExerciseFieldTail">
        <source>Ячейка хвоста</source>
    </message>
    <message id="ExerciseOutcomeAdded">
        <source>Значение добавлено</source>
    </message>
    <message id="ExerciseOutcomeTaken">
        <source>Значение взято</source>
    </message>
    <message id="ExerciseOutcomeRepacked">
        <source>Перепаковка, и значение добавлено</source>
    </message>
    <message id="ExerciseToldNoNumber">
        <source>Здесь нужно целое число.</source>
    </message>
    <message id="ExerciseToldCell">
        <source>Ячейки нумеруются с 1 до {cells}: {value} — не ячейка.</source>
    </message>
    <message id="ExerciseToldFree">
        <source>F — от 0 до {cells}.</source>
    </message>
    <message id="ExerciseToldNotAscending">
        <source>Стек № {stack} не может начинаться раньше стека № {previous} (ячейка {first}): области идут по порядку.</source>
    </message>
    <message id="ExerciseToldStack">
        <source>Стеки нумеруются с 1 до {stacks}.</source>
    </message>
    <message id="ExerciseToldTwice">
        <source>Стек № {stack} уже назван.</source>
    </message>
    <message id="ExerciseToldOutcome">
        <source>Выберите исход.</source>
    </message>
    <message id="ExerciseToldNoStack">
        <source>Назовите хотя бы один стек.</source>
    </message>
    <message id="ExerciseRight">
        <source>Верно.</source>
    </message>
    <message id="ExerciseSaidWrong">
        <source>Неверно: {fields}.</source>
    </message>
    <message id="ExerciseSaidTold">
        <source>{field}: {told}</source>
    </message>
    <message id="ExerciseWhyFirstStack">
        <source>Стек № 1 всегда начинается с ячейки 1.</source>
    </message>
    <message id="ExerciseWhyBase">
        <source>Первая ячейка стека № {stack} = первая ячейка стека № {previous} ({base}) + его элементы ({count}) + полученные им свободные ячейки ({received}) = {first}.</source>
    </message>
    <message id="ExerciseWhyOrder">
        <source>{n}-м переносится стек № {stack}.</source>
    </message>
    <message id="ExerciseWhyNotMoved">
        <source>Ячейки стека № {stack} не переносятся.</source>
    </message>
    <message id="ExerciseWhyMissing">
        <source>Переносятся ещё стеки № {list}.</source>
    </message>
    <message id="ExerciseWhyCells">
        <source>Переносятся только ячейки с элементами: добавляемое значение ещё не в стеке.</source>
    </message>
    <message id="ExerciseWhyAdded">
        <source>В стеке {count} из {size}: есть свободная ячейка, и {value} ложится на вершину.</source>
    </message>
    <message id="ExerciseWhyAddedQueue">
        <source>В очереди {count} из {size}: есть свободная ячейка, и {value} встаёт в хвост, в ячейку {tail}.</source>
    </message>
    <message id="ExerciseWhyTakenStack">
        <source>Из стека достаётся верхний элемент, {value}.</source>
    </message>
    <message id="ExerciseWhyTakenQueue">
        <source>Из очереди достаётся элемент из головы, {value}.</source>
    </message>
    <message id="ExerciseWhyFull">
        <source>Все {size} ячеек заняты, и добавление даёт «{error}».</source>
    </message>
    <message id="ExerciseWhyEmpty">
        <source>Элементов нет, и операция даёт «{error}».</source>
    </message>
    <message id="ExerciseWhyNoMemory">
        <source>Стек № {stack} полон, и во всей памяти не осталось свободной ячейки: «{error}».</source>
    </message>
    <message id="ExerciseWhyRepacked">
        <source>Стек № {stack} полон, но в памяти свободно {free}: система перепаковывает память, и значение ложится в стек.</source>
    </message>
    <message id="ExerciseWhyQueueEnds">
        <source>Голова — ячейка {head}, хвост — ячейка {tail}: после ячейки {size} очередь продолжается с ячейки 1.</source>
    </message>
    <message id="ExerciseMisPending">
        <source>Похоже, не посчитано добавляемое значение: его ячейка занята ещё до перепаковки, так что F на 1 меньше.</source>
    </message>
    <message id="ExerciseMisFromZero">
        <source>Похоже, ячейки отсчитаны с 0, а они нумеруются с 1, как сказано под таблицей.</source>
    </message>
    <message id="ExerciseMisRounded">
        <source>Похоже, доля округлена, а дробная часть отбрасывается: стек получает ⌊F × доля⌋.</source>
    </message>
    <message id="ExerciseMisRemainder">
        <source>Похоже, остаток отдан стеку № {stack}, а всё, что осталось, получает стек № {last}.</source>
    </message>
    <message id="ExerciseMisEqual">
        <source>Похоже, ячейки поделены поровну, а {method} делит их по росту стеков.</source>
    </message>
    <message id="ExerciseMisAlpha">
        <source>Похоже, α взято меняющимся, а в комбинированной схеме α всегда 0; меняется оно только в адаптивной.</source>
    </message>
    <message id="ExerciseMisUpRun">
        <source>Похоже, ряд стеков, сдвигаемых вверх, перенесён с нижнего, а его переносят с верхнего: иначе нижний затёр бы ещё не перенесённые ячейки верхнего.</source>
    </message>
    <message id="ExerciseMisPendingCarried">
        <source>Похоже, добавляемое значение посчитано среди перенесённых, а оно ещё не в стеке.</source>
    </message>
    <message id="ExerciseMisFull">
        <source>Похоже, стек системы принят за отдельный: когда он полон, а в памяти есть свободные ячейки, память перепаковывается.</source>
    </message>
    <message id="ExerciseHintFree">
        <source>F = {total} − элементы в памяти, считая добавляемое значение. Вы ввели F = {yours}: пересчитайте элементы вместе с добавляемым.</source>
    </message>
    <message id="ExerciseHintBase">
        <source>Первая ячейка стека № {stack} = первая ячейка стека № {previous} + его элементы + полученные им ячейки. По вашим числам {base} + {count} + x = {yours}, то есть стек № {previous} получил бы x = {implied}: проверьте, сколько ячеек даёт ему правило метода.</source>
    </message>
    <message id="ExerciseHintOrder">
        <source>Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд сдвигаемых вверх — с верхнего. Вы назвали {n}-м стек № {yours}: куда он сдвигается и куда его соседи?</source>
    </message>
    <message id="ExerciseHintCells">
        <source>Сложите элементы стеков, которые меняют место, без добавляемого значения: у вас {yours}.</source>
    </message>
    <message id="ExerciseHintNext">
        <source>Сравните элементы с ячейками: {count} из {size}.</source>
    </message>
    <message id="ExerciseHintSystem">
        <source>В стеке № {stack} {count} из {size}, свободно в памяти {free}.</source>
    </message>
    <message id="ExerciseHintQueue">
        <source>За ячейкой {size} идёт ячейка 1: вы ввели голову {head} и хвост {tail}.</source>
    </message>
    <message id="ExerciseSummary">
        <source>{first} из {total} с первой попытки</source>
    </message>
    <message id="ExerciseCsvKind">
        <source>Задача</source>
    </message>
    <message id="ExerciseCsvMethod">
        <source>Метод</source>
    </message>
    <message id="ExerciseCsvSeed">
        <source>Число задачи</source>
    </message>
    <message id="ExerciseCsvResult">
        <source>Итог</source>
    </message>
    <message id="ExerciseResultFirstTry">
        <source>с первой попытки</source>
    </message>
    <message id="ExerciseResultAfterHint">
        <source>после подсказки</source>
    </message>
    <message id="ExerciseResultShown">
        <source>показано</source>
    </message>
    <message id="ExerciseToldSeed">
        <source>Число задачи — целое от 0 до {max}.</source>
    </message>
    <message id="ExerciseShownSolution">
        <source>Решение показано.</source>
    </message>
    <message id="ExerciseSeed">
        <source>Число задачи:</source>
    </message>
    <message id="ExerciseKindLabel">
        <source>Задача:</source>
    </message>
    <message id="ExerciseMethodLabel">
        <source>Метод:</source>
    </message>
    <message id="ExerciseInOrder">
        <source>по порядку</source>
    </message>
    <message id="ExerciseTry">
        <source>Попытка {try} из 2</source>
    </message>
    <message id="ExerciseCheck">
        <source>Проверить</source>
    </message>
    <message id="ExerciseHint">
        <source>Подсказка</source>
    </message>
    <message id="ExerciseShow">
        <source>Показать решение</source>
    </message>
    <message id="ExerciseGoOn">
        <source>Продолжить в окне</source>
    </message>
    <message id="ExerciseNew">
        <source>Новая задача</source>
    </message>
    <message id="ExerciseSaveScore">
        <source>Сохранить счёт (CSV)…</source>
    </message>
    <message id="ExerciseSaveTitle">
        <source>Сохранить счёт упражнений</source>
    </message>
    <message id="ExerciseMap">
        <source>Ваша карта памяти: ↑ ↓ — стек, ← → — его первая ячейка</source>
    </message>
    <message id="ExerciseMapStack">
        <source>Выбран стек № {stack}, первая ячейка {cell}</source>
    </message>
    <message id="ExerciseMarkRight">
        <source>верно</source>
    </message>
    <message id="ExerciseMarkWrong">
        <source>неверно</source>
    </message>
    <message id="ExerciseSolution">
        <source>Решение:</source>
    </message>
    <message id="FileExercises">
        <source>упражнения</source>
    </message>
    <message id="CommandShare">
        <source>Поделиться…</source>
    </message>
    <message id="CommandSaveState">
        <source>Сохранить состояние…</source>
    </message>
    <message id="CommandOpenState">
        <source>Открыть состояние…</source>
    </message>
    <message id="CommandOpenLink">
        <source>Открыть ссылку…</source>
    </message>
    <message id="FileState">
        <source>состояние</source>
    </message>
    <message id="StateRefused">
        <source>Состояние не открыто: {reason}.</source>
    </message>
    <message id="StateNotGiven">
        <source>это не состояние программы: ни ссылка на него, ни его файл</source>
    </message>
    <message id="StateCannotOpen">
        <source>файл {file} не открывается: {reason}</source>
    </message>
    <message id="ShareTitle">
        <source>Поделиться</source>
    </message>
    <message id="ShareLinkLabel">
        <source>Ссылка на это состояние окна:</source>
    </message>
    <message id="ShareCopy">
        <source>Копировать</source>
    </message>
    <message id="ShareCopied">
        <source>Ссылка скопирована</source>
    </message>
    <message id="OpenLinkTitle">
        <source>Открыть ссылку</source>
    </message>
    <message id="OpenLinkLabel">
        <source>Вставьте ссылку на состояние:</source>
    </message>
    <message id="OpenLinkOpen">
        <source>Открыть</source>
    </message>
    <message id="OpenStateTitle">
        <source>Открыть состояние</source>
    </message>
    <message id="SaveStateTitle">
        <source>Сохранить состояние</source>
    </message>
    <message id="StateOpened">
        <source>Состояние открыто</source>
    </message>
</context>
<context>
    <name>lesson</name>
    <message id="LessonStepOf">
        <source>Шаг {step} из {count}</source>
    </message>
    <message id="LessonEnteredTold">
        <source>Шаг {step} из {count}. {told}</source>
    </message>
    <message id="LessonExerciseOpen">
        <source>Упражнение шага ещё не решено</source>
    </message>
    <message id="LessonExerciseDone">
        <source>Упражнение шага: {result}</source>
    </message>
    <message id="LessonExerciseNoRepacking">
        <source>У упражнения шага нет задачи: в его состоянии добавление не перепаковывает память</source>
    </message>
    <message id="LessonExerciseStateRefused">
        <source>У упражнения шага нет задачи: состояние не подходит: {value}</source>
    </message>
    <message id="LessonStateTold">
        <source>Состояние шага не подходит: {value}. Окно осталось как было.</source>
    </message>
    <message id="LessonScore">
        <source>Баллы урока: {raw} из {max}</source>
    </message>
    <message id="LessonStatusNotAttempted">
        <source>Урок не начат</source>
    </message>
    <message id="LessonStatusIncomplete">
        <source>Урок не завершён</source>
    </message>
    <message id="LessonStatusCompleted">
        <source>Урок пройден</source>
    </message>
    <message id="LessonStatusPassed">
        <source>Урок сдан</source>
    </message>
    <message id="LessonStatusFailed">
        <source>Урок не сдан</source>
    </message>
    <message id="LessonPlayed">
        <source>Действие {played} из {count}: {words}</source>
    </message>
    <message id="LessonPlaceRefused">
        <source>Сохранённое место в уроке повреждено или от другого урока.</source>
    </message>
    <message id="LessonWindowTitle">
        <source>Урок — {title}</source>
    </message>
    <message id="LessonBack">
        <source>Назад</source>
    </message>
    <message id="LessonNext">
        <source>Далее</source>
    </message>
    <message id="LessonPlay">
        <source>Играть</source>
    </message>
    <message id="LessonPause">
        <source>Пауза</source>
    </message>
    <message id="LessonStepOperation">
        <source>Одно действие</source>
    </message>
    <message id="LessonReplay">
        <source>Сначала</source>
    </message>
    <message id="LessonSpeed">
        <source>Скорость</source>
    </message>
    <message id="LessonText">
        <source>Текст шага</source>
    </message>
    <message id="LessonQuestion">
        <source>Вопрос</source>
    </message>
    <message id="LessonOperations">
        <source>Действия шага</source>
    </message>
    <message id="LessonOperationDone">
        <source>{words} — выполнено</source>
    </message>
    <message id="LessonOperationNext">
        <source>{words} — следующее</source>
    </message>
    <message id="LessonOpenExercise">
        <source>Решить упражнение…</source>
    </message>
    <message id="LessonOpen">
        <source>Открыть урок…</source>
    </message>
    <message id="LessonOpenTitle">
        <source>Открыть урок</source>
    </message>
    <message id="LessonFilter">
        <source>Уроки (*.json)</source>
    </message>
    <message id="LessonRefused">
        <source>Урок не открыт</source>
    </message>
</context>
</TS>
