"""The texts the window shows, as a user reads them: what the end-to-end checks expect to find.
The categories, their units and the text of an invalid input come from the program's own table,
window/UnitLists.h, read here as text."""
import os
import re


def _read_unit_lists():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window", "UnitLists.h")
    with open(path, encoding="utf-8") as header:
        source = header.read()
    lists = {name: re.findall(r'\{"([^"]+)",\s*\w+\}', body)
             for name, body in re.findall(r"UnitEntry (\w+)\[\] = \{(.*?)\n\};", source, re.S)}
    categories = re.findall(r'\{"([^"]+)",\s*entries::(\w+)\}', source)
    invalid = re.search(r'InvalidNumber = "([^"]+)"', source)
    if not categories or not invalid or any(not lists.get(name) for _, name in categories):
        raise RuntimeError(f"the unit lists in {path} cannot be read")
    return [tab for tab, _ in categories], [lists[name] for _, name in categories], invalid[1]


TAB_TEXTS, UNIT_LISTS, INVALID = _read_unit_lists()
# The categories the checks visit by name.
TEMPERATURES, LENGTHS_1 = UNIT_LISTS[0], UNIT_LISTS[1]
INPUT_HINT = "Geben Sie hier den unzuwandelnden Wert ein"
RESULT_HINT = "Das Ergebnis der Umwandlung"
