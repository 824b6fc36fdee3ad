#!/usr/bin/python3
"""The window through a screen reader's eyes: AT-SPI, as Orca reads it.

Run by accessibility.sh on a private D-Bus session with the program started under Xvfb. Finds
the program's application, then checks: every focusable object has a name and a role; the
pictures describe what they show after the stack's worked example; a failure is announced; by
keys alone, the system repacks and says so, the explanation opens with the focus on its player,
which the keys step, play and speed up; the companion windows "Перепаковка" and "История", opened
by their keys, name every focusable object, read the animation's step and list the history's lines
with their texts; the exercises, by F9, name theirs and mark and tell an answer checked by keys
alone, and a task of each kind, answered right by keys alone with the core's own answer, is marked
right on every field, told right and goes on into the main window, in Russian and in English; a lesson, opened by Ctrl+Shift+L and its file dialog, names its objects, starts with the
focus on Next and steps by Alt+Right; F1 lists the keys; Ctrl+Shift+2 makes the window English.
Driven by xdotool keys, so the window must have the keyboard focus.
usage: atspi_check.py EXERCISE_ANSWER (the tool that prints the core's answer to a task)
"""
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

WINDOW = "Работа с динамическими структурами данных"
LESSON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lessons", "stack-and-queue.json")
failures = []

# A task of each kind by (kind, method, seed), as a lesson numbers them: where the stacks go, which
# stacks move, and what happens next (to a queue, then to the system, which repacks).
EXERCISE_TASKS = {"ru": [(1, 2, 2026), (2, 3, 2026), (3, 1, 4)],
                  "en": [(1, 4, 7), (2, 1, 2026), (3, 1, 11)]}
# The words of the exercises' window and of the main window's pictures, as a reader hears them.
EXERCISE_WORDS = {
    "ru": {"title": "Упражнения", "kind": "Задача:", "method": "Метод:", "seed": "Число задачи:",
           "question": "число задачи {})", "go_on": "Продолжить в окне", "right": "верно", "said": "Верно.",
           "chain": "Изображение структуры", "map": "Карта общей памяти"},
    "en": {"title": "Exercises", "kind": "Task:", "method": "Method:", "seed": "Task seed:",
           "question": "task seed {})", "go_on": "Go on in the window", "right": "right", "said": "Right.",
           "chain": "Picture of the structure", "map": "Map of the shared memory"},
}


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def walk(node, depth=0):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_window(timeout=60, name=WINDOW, starts=False):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None:
                continue
            for k in range(app.get_child_count()):
                frame = app.get_child_at_index(k)
                if frame is None:
                    continue
                title = frame.get_name() or ""
                if title == name or (starts and title.startswith(name)):
                    if frame.get_state_set().contains(Atspi.StateType.SHOWING):
                        return frame
        time.sleep(0.3)
    return None


def focused(frame):
    """The innermost object with the focus: the window that holds it says it is focused too."""
    found = None
    for node in walk(frame):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED):
            found = node
    return found


def within(node, ancestor):
    while node is not None:
        if node == ancestor:
            return True
        node = node.get_parent()
    return False


def label_starting(frame, text):
    for node in walk(frame):
        if node.get_role() == Atspi.Role.LABEL and (node.get_name() or "").startswith(text):
            return node
    return None


def pump(seconds):
    ctx = gi.repository.GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        while ctx.iteration(False):
            pass
        time.sleep(0.05)


def tab_to(frame, role, name=None, back=False):
    """Tab (or Shift+Tab) on until the focus is on a control of the role (and name)."""
    for _ in range(30):
        node = focused(frame)
        if node is not None and node.get_role() == role and (name is None or node.get_name() == name):
            return node
        keys("shift+Tab" if back else "Tab")
    return None


def by_name(frame, name, role=None):
    for node in walk(frame):
        if node.get_name() == name and (role is None or node.get_role() == role):
            return node
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)
    time.sleep(0.4)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def check_player(explain):
    node = focused(explain)
    if node is None or node.get_name() != "▶ Пуск":
        fail(f"the explanation opened with the focus on {node.get_name() if node else None!r}, not its player")
    if label_starting(explain, "Стек № 1 полон") is None:
        fail("the explanation's first step is not told")
    keys("Right")
    if label_starting(explain, "Шаг 1 из ") is None:
        fail("Right did not step to the first move")
    keys("End")
    keys("Left")
    keys("Home")
    if label_starting(explain, "Стек № 1 полон") is None:
        fail("End, Left and Home did not come back to the start")

    slider = tab_to(explain, Atspi.Role.SLIDER)
    if slider is None:
        fail("Tab does not reach the speed slider")
    else:
        before = slider.get_current_value()
        keys("Left")
        after = slider.get_current_value()
        if after != before - 1:
            fail(f"Left on the speed slider made {before} into {after}")
        if label_starting(explain, "Стек № 1 полон") is None:
            fail("Left on the speed slider stepped the moves")

    play = tab_to(explain, Atspi.Role.PUSH_BUTTON, "▶ Пуск", back=True)
    if play is None:
        fail("Shift+Tab does not come back to the player's button")
    else:
        keys("space")
        if play.get_name() != "❚❚ Пауза":
            fail(f"Space on the player made it {play.get_name()!r}")
        keys("space")
        if play.get_name() != "▶ Пуск":
            fail(f"Space again made it {play.get_name()!r}")
    keys("Escape")
    if explain.get_state_set().contains(Atspi.StateType.SHOWING):
        fail("Esc left the explanation open")


def check_named_focusables(window, where):
    """Every object of window that the keyboard reaches has a name and a role a reader knows."""
    count = 0
    for node in walk(window):
        states = node.get_state_set()
        if not states.contains(Atspi.StateType.FOCUSABLE) or not states.contains(Atspi.StateType.SHOWING):
            continue
        count += 1
        role = node.get_role_name()
        if not (node.get_name() or "").strip():
            fail(f"{where}: a focusable {role} has no name")
        if role in ("unknown", "filler", "panel"):
            fail(f"{where}: {node.get_name()!r} has the role {role}")
    if count == 0:
        fail(f"{where}: nothing focusable")


def shown_labels(window):
    return [node.get_name() or "" for node in walk(window)
            if node.get_role() == Atspi.Role.LABEL and node.get_state_set().contains(Atspi.StateType.SHOWING)]


def open_companion(key, title):
    """The companion window a key opens, its focusable objects checked; None, failed, if it does not open."""
    keys(key)
    window = find_window(15, title, starts=True)
    if window is None:
        fail(f"{key} shows no window \"{title}\"")
        return None
    check_named_focusables(window, title)
    return window


def check_repacking_companion(frame):
    """A repacking made by the value field's keys, then Ctrl+E: the window of its explanation."""
    keys("F4")
    value = by_name(frame, "Значение для добавления")
    for v in range(1, 7):
        value.grab_focus()
        keys("ctrl+a")
        type_text(str(v))
        keys("Return")
    window = open_companion("ctrl+e", "Перепаковка")
    if window is None:
        return
    # A step of the animation changes the text a reader reads for it, as a label and as the
    # description of the moves' picture.
    forward = by_name(window, "Шаг (→) ▶", Atspi.Role.PUSH_BUTTON)
    if forward is None:
        fail("Перепаковка: no button \"Шаг (→) ▶\"")
        return
    before = shown_labels(window)
    forward.do_action(0)
    time.sleep(0.5)
    after = shown_labels(window)
    changed = [text for old, text in zip(before, after) if old != text and text.strip()]
    if len(before) != len(after) or not changed:
        fail(f"Перепаковка: a step changes no label's text ({before} -> {after})")
        return
    picture = by_name(window, "Перемещения:", Atspi.Role.IMAGE)
    if picture is None or picture.get_description() not in changed:
        fail(f"Перепаковка: the moves' picture says {picture.get_description() if picture else None!r}, "
             f"not the step's {changed!r}")


def check_history_companion():
    """Ctrl+H: the history's lines are a list's items, each with its line's text."""
    window = open_companion("ctrl+h", "История")
    if window is None:
        return
    lists = [node for node in walk(window) if node.get_role() in (Atspi.Role.LIST, Atspi.Role.LIST_BOX)]
    if len(lists) != 1 or lists[0].get_name() != "История":
        fail(f"История: {len(lists)} lists, named {[n.get_name() for n in lists]}")
        return
    items = [lists[0].get_child_at_index(i) for i in range(lists[0].get_child_count())]
    if len(items) < 3 or any(item is None or item.get_role() != Atspi.Role.LIST_ITEM for item in items):
        fail(f"История: the list's children are not its lines: {[i.get_role_name() for i in items if i]}")
        return
    names = [item.get_name() for item in items]
    if names[0] != "Начало":
        fail(f"История: the first line reads {names[0]!r}")
    for number, name in enumerate(names[1:], start=1):
        if not re.fullmatch(rf"{number}\. \S.*", name or ""):
            fail(f"История: line {number} reads {name!r}")
    current = [item.get_name() for item in items if item.get_description() == "текущее состояние"]
    if current != names[-1:]:
        fail(f"История: the current line is {current!r}, not the newest {names[-1]!r}")


def check_exercises_companion():
    """F9: the exercises, the focus on the task's first field; an answer typed and checked by keys
    alone is marked on its field and told; Esc closes the window."""
    window = open_companion("F9", "Упражнения")
    if window is None:
        return
    field_name = "F, свободных ячеек"
    node = focused(window)
    if node is None or node.get_name() != field_name:
        fail(f"Упражнения opened with the focus on {node.get_name() if node else None!r}, not {field_name!r}")
        return
    said = []

    def on_name(event):
        if event.source and event.source.get_role() == Atspi.Role.NOTIFICATION and event.source.get_name():
            said.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_name)
    listener.register("object:property-change:accessible-name")
    keys("ctrl+a")
    type_text("0")
    keys("Return")
    pump(2)
    listener.deregister("object:property-change:accessible-name")
    if node.get_description() not in ("верно", "неверно"):
        fail(f"Упражнения: the checked field's mark reads {node.get_description()!r}")
    if not any(text.startswith("Верно") or field_name in text for text in said):
        fail(f"Упражнения: the check told {said!r}")
    keys("Escape")
    if window.get_state_set().contains(Atspi.StateType.SHOWING):
        fail("Esc left the exercises open")


def core_answer(tool, kind, method, seed, language):
    """The core's right answer to a task: its controls in the window's order, each (line, name,
    text), and the words the main window's pictures say once it goes on from the task."""
    out = subprocess.run([tool, str(kind), str(method), str(seed), language], check=True,
                         capture_output=True, text=True).stdout
    controls, words = [], {}
    for line in out.splitlines():
        parts = line.split("\t")
        if parts[0] in ("field", "extra", "outcome"):
            controls.append((parts[0], parts[1], parts[2]))
        else:
            words[parts[0]] = parts[1]
    # The outcome's list comes before the fields, the cells moved after them.
    order = {"outcome": 0, "field": 1, "extra": 2}
    controls.sort(key=lambda control: order[control[0]])
    return controls, words


def labels(node):
    """The names of what labels node: Qt names a closed list on Linux by its item, by its label only
    through the relation a reader follows."""
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def focus_named(window, name, back=False):
    """Tab (or Shift+Tab) on until the focus is on the control of the name or the label; None, and
    the names passed printed, when a round of the window's stops does not come to it."""
    passed = []
    for _ in range(30):
        node = focused(window)
        if node is not None and (node.get_name() == name or name in labels(node)):
            return node
        passed.append(f"{node.get_role_name()} {node.get_name()!r}" if node else None)
        keys("shift+Tab" if back else "Tab")
    print(f"looking for {name!r}, the focus passed {passed}")
    return None


def choose(window, name, item, back=False):
    """The closed list of the name set to its item by the arrows, as a reader's user does; False
    when the keys do not reach it."""
    if focus_named(window, name, back) is None:
        fail(f"the keys do not reach the list {name!r}")
        return False
    keys("Home", *["Down"] * item)
    return True


def solve_exercise(frame, window, tool, language, kind, method, seed):
    """A task chosen, its seed typed, the core's answer typed and checked by keys alone: every field
    marked right, the check told right, and Go on brings the task's result into the main window."""
    words = EXERCISE_WORDS[language]
    where = f"{words['title']} ({kind}, {method}, {seed})"
    controls, after = core_answer(tool, kind, method, seed, language)
    # The kind and the method before the seed: each choice starts a task of its own.
    if not (choose(window, words["kind"], kind - 1, back=True) and choose(window, words["method"], method)):
        return
    if focus_named(window, words["seed"], back=True) is None:
        fail(f"{where}: the keys do not reach the seed's field")
        return
    keys("ctrl+a")
    type_text(str(seed))
    keys("Return")
    question = words["question"].format(seed)
    if not any(question in text for text in shown_labels(window)):
        fail(f"{where}: no label asks the task {question!r}")
        return
    said = []

    def on_name(event):
        if event.source and event.source.get_role() == Atspi.Role.NOTIFICATION and event.source.get_name():
            said.append(event.source.get_name())

    answered = []
    for what, name, text in controls:
        node = focus_named(window, name)
        if node is None:
            fail(f"{where}: the keys do not reach {name!r}")
            return
        if what == "outcome":
            keys("Home", *["Down"] * int(text))
        else:
            keys("ctrl+a", "BackSpace")
            if text:
                type_text(text)
        if text or what == "outcome":
            answered.append((name, node))
    listener = Atspi.EventListener.new(on_name)
    listener.register("object:property-change:accessible-name")
    keys("Return")
    pump(2)
    listener.deregister("object:property-change:accessible-name")
    for name, node in answered:
        if node.get_description() != words["right"]:
            fail(f"{where}: {name!r} is marked {node.get_description()!r}, not {words['right']!r}")
    if not any(text.startswith(words["said"]) for text in said):
        fail(f"{where}: the check told {said!r}, not {words['said']!r}")

    pictures = {line: by_name(frame, words[line], Atspi.Role.IMAGE) for line in ("chain", "map") if after[line]}
    before = {line: picture.get_description() if picture else None for line, picture in pictures.items()}
    if focus_named(window, words["go_on"]) is None:
        fail(f"{where}: the keys do not reach {words['go_on']!r}")
        return
    keys("space")
    pump(1)
    for line, picture in pictures.items():
        now = picture.get_description() if picture else None
        if now != after[line] or now == before[line]:
            fail(f"{where}: after going on the main window's {words[line]!r} says {now!r} "
                 f"(before {before[line]!r}), not {after[line]!r}")


def check_exercises_solved(frame, tool, language):
    """F9, then a task of each kind solved by keys alone; Esc closes the window."""
    words = EXERCISE_WORDS[language]
    keys("F9")
    window = find_window(15, words["title"])
    if window is None:
        fail(f"F9 shows no window {words['title']!r}")
        return
    for kind, method, seed in EXERCISE_TASKS[language]:
        solve_exercise(frame, window, tool, language, kind, method, seed)
    keys("Escape")
    if window.get_state_set().contains(Atspi.StateType.SHOWING):
        fail(f"Esc left {words['title']!r} open")


def check_lesson_companion():
    """Ctrl+Shift+L: the file dialog takes the lesson's path typed; the lesson's window names every
    focusable object, has the focus on Next, and Alt+Right goes to the next step; Esc closes it."""
    keys("ctrl+shift+l")
    dialog = find_window(15, "Открыть урок")
    if dialog is None:
        fail("Ctrl+Shift+L shows no dialog \"Открыть урок\"")
        return
    type_text(os.path.realpath(LESSON))
    keys("Return")
    window = find_window(15, "Урок — Стек и очередь")
    if window is None:
        fail("the lesson typed in the dialog opened no window \"Урок — Стек и очередь\"")
        return
    check_named_focusables(window, "Урок")
    node = focused(window)
    if node is None or node.get_name() != "Далее":
        fail(f"the lesson opened with the focus on {node.get_name() if node else None!r}, not Next")
    if label_starting(window, "Шаг 1 из 3") is None:
        fail("the lesson does not tell its first step")
    keys("alt+Right")
    if label_starting(window, "Шаг 2 из 3") is None:
        fail("Alt+Right did not go to the lesson's second step")
    keys("Escape")
    if window.get_state_set().contains(Atspi.StateType.SHOWING):
        fail("Esc left the lesson open")


def main():
    tool = sys.argv[1]
    frame = find_window()
    if frame is None:
        print("FAIL: no window of the program on the accessibility bus")
        return 1

    # Every object the keyboard can reach is named, with a role a screen reader knows.
    check_named_focusables(frame, "the window")

    for name in ("Исп-е общей памяти:", "Кол-во перепаковок, шкала"):
        if by_name(frame, name, Atspi.Role.PROGRESS_BAR) is None:
            fail(f"no progress bar named {name!r}")

    # The stack's worked example, by keys alone: Tab to the value, type it, Enter adds it.
    keys("F2")
    value = by_name(frame, "Значение для добавления")
    random_box = by_name(frame, "Случайное значение")
    if random_box is not None and random_box.get_state_set().contains(Atspi.StateType.CHECKED):
        random_box.do_action(0)
        time.sleep(0.3)
    for v in (54, 93, 42, 32, 27, 11):
        value.grab_focus()
        keys("ctrl+a")
        type_text(str(v))
        keys("Return")
    picture = by_name(frame, "Изображение структуры", Atspi.Role.IMAGE)
    want = "Стек, 6 элементов: 54, 93, 42, 32, 27, вершина 11"
    if picture is None or picture.get_description() != want:
        fail(f"the chain says {picture.get_description() if picture else None!r}, not {want!r}")

    # A failure is announced: the status line takes its words.
    status = [None]

    def on_name(event):
        if event.source and event.source.get_name():
            status[0] = event.source.get_name()

    listener = Atspi.EventListener.new(on_name)
    listener.register("object:property-change:accessible-name")
    for _ in range(20):
        keys("Return")
    deadline = time.time() + 5
    while status[0] is None and time.time() < deadline:
        ctx = gi.repository.GLib.MainContext.default()
        while ctx.iteration(False):
            pass
        time.sleep(0.1)
    if status[0] != "Добавить 11 в стек: Struct is full":
        fail(f"announced {status[0]!r}")

    # The system by keys: a stack filled, the next add repacks and the window says so.
    keys("F4")
    value.grab_focus()
    keys("ctrl+a")
    type_text("7")
    # Two values on stack 2 first, for the repacking to move cells.
    keys("Next")
    keys("Return", "Return")
    keys("Prior")
    for _ in range(5):
        keys("Return")
    status[0] = None
    keys("Return")
    pump(2)
    if status[0] != "Добавить 7 в стек № 1: Перепаковка № 1":
        fail(f"the repacking announced {status[0]!r}")

    # Ctrl+E: the explanation, the focus on its player.
    keys("ctrl+e")
    explain = find_window(10, "Перепаковка — метод 1", starts=True)
    if explain is None:
        fail("Ctrl+E opened no explanation")
    else:
        check_player(explain)

    # F1: the keys, in a table; Esc closes it.
    keys("F1")
    listing = find_window(10, "Клавиши")
    if listing is None:
        fail("F1 opened no list of keys")
    else:
        table = next((n for n in walk(listing) if n.get_role() == Atspi.Role.TABLE), None)
        cells = [] if table is None else [n.get_name() for n in walk(table) if n.get_role() == Atspi.Role.TABLE_CELL]
        for pair in (("Ctrl+E", "Объяснить перепаковку"), ("F1", "Клавиши"), ("Ctrl+Shift+2", "English"),
                     ("→", "Перепаковка: шаг анимации вперёд")):
            if not any(cells[i:i + 2] == list(pair) for i in range(len(cells) - 1)):
                fail(f"the list of keys has no row {pair}")
        node = focused(listing)
        if table is None or node is None or not within(node, table):
            fail(f"the list of keys opened with the focus on {node.get_role_name() if node else None}, not its table")
        keys("Escape")
        if listing.get_state_set().contains(Atspi.StateType.SHOWING):
            fail("Esc left the list of keys open")

    check_repacking_companion(frame)
    check_history_companion()
    check_exercises_companion()
    check_exercises_solved(frame, tool, "ru")
    check_lesson_companion()

    # Ctrl+Shift+2: the window again, in English.
    keys("ctrl+shift+2")
    frame = find_window(20, "Working with dynamic data structures")
    if frame is None:
        fail("Ctrl+Shift+2 did not make the window English")
    else:
        check_exercises_solved(frame, tool, "en")

    print("accessibility: %d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
