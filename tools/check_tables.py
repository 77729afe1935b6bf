#!/usr/bin/env python3
"""Checks the ten configuration tables in assets/Config against the layout the game reads.

Usage: tools/check_tables.py [--assets DIR] [--text-ids FILE] [--glossary FILE] [--language-only]

Each table is a JSON array of objects whose member names are the record's field names; integer
fields are JSON numbers, text fields JSON strings. Beyond the layout it checks what the game relies
on: the ids other code asks for, the achievement chains, the number draws, the colour-link boards,
and that every text id in use (and every id listed in tools/text_ids.md) has all eight languages with
the same placeholders. Texts keep to the glossary (tools/glossary.json): no text uses a variant the
glossary forbids for one of its concepts. Sound clips that are not there yet are only warned about.
--language-only checks the language table and the glossary alone (for translators).

Exit status: 0 when there is no error (warnings allowed), 1 when there is at least one, 2 when the
command line is wrong.
"""

import argparse
import json
import os
import re
import sys
import unicodedata

INT = "int"
TEXT = "text"

# Field names and kinds, in declaration order, per resource.
SCHEMAS = {
    "Player": [("ID", INT), ("Exp", INT), ("Item", INT)],
    "Life": [("ID", INT), ("Number", INT), ("Percent", INT)],
    "Life2": [("ID", INT), ("Number", INT), ("Percent", INT)],
    "Achive": [("ID", INT), ("Type", INT), ("Next", INT), ("Value", INT), ("Item", INT), ("Title", TEXT),
               ("Desc", TEXT)],
    "Task": [("ID", INT), ("Value", INT), ("Item", INT), ("Desc", TEXT)],
    "Activity": [("ID", INT), ("Item", INT), ("Desc", TEXT)],
    "Sound": [("ID", TEXT), ("Path", TEXT)],
    "Language": [("ID", TEXT), ("L_ZH_CN", TEXT), ("L_ZH_TW", TEXT), ("L_EN", TEXT), ("L_ID", TEXT),
                 ("L_HI", TEXT), ("L_PT", TEXT), ("L_JP", TEXT), ("L_RU", TEXT)],
    "G003": [("ID", INT), ("Lv", INT), ("Star", INT), ("Count", INT), ("Lang", TEXT)],
    "G00301": [("ID", INT), ("Next", INT), ("Level", INT), ("G003", INT), ("Row", INT), ("Col", INT),
               ("Target", INT), ("Maps", TEXT), ("Award", INT)],
}

LANG_COLUMNS = [name for name, _ in SCHEMAS["Language"][1:]]
MAX_LEVEL = 120
ACHIEVEMENT_TYPES = range(1, 7)
TASK_IDS = [100101, 100102, 100103, 100104, 100105]
SIGN_IN_DAYS = range(1, 8)
SOUND_IDS = [
    "sound_eff_button", "sound_eff_popup", "sound_eff_coin", "sound_eff_levelUp", "sound_eff_achive",
    "sound_eff_task", "sound_eff_victory", "sound_eff_star_2", "sound_eff_click_1", "sound_eff_click_2",
    "sound_eff_newNum", "sound_eff_clear_1", "sound_eff_clear_2", "sound_eff_item_hammer",
    "sound_eff_item_bomb", "sound_eff_item_star", "sound_bg_music",
]
SOUND_EXTENSIONS = [".wav", ".ogg", ".mp3", ".flac", ".opus"]
# Text ids the program asks for by name.
PROGRAM_TEXT_IDS = [
    "TXT_NO_10001", "TXT_NO_10007", "TXT_NO_20001", "TXT_NO_20002", "TXT_NO_20004", "TXT_NO_50001",
    "TXT_NO_50006", "TXT_NO_50011", "TXT_NO_50013", "TXT_NO_50014", "TXT_NO_50015", "TXT_NO_50016",
    "TXT_NO_50017", "TXT_NO_50033", "TXT_NO_50034", "TXT_NO_50035", "TXT_NO_50037", "TXT_NO_50039",
    "TXT_NO_50040", "TXT_NO_50041", "TXT_NO_50043", "TXT_NO_50045", "TXT_NO_50046", "TXT_NO_50047",
    "TXT_NO_50049", "TXT_NO_50050", "TXT_NO_50052", "TXT_NO_50055",
]
FIRST_LEVEL = 301
TUTORIAL_CHECKPOINT = 30001
# Cells the colour-link novice guide lets the player touch, per colour of the tutorial board.
TUTORIAL_GUIDE_CELLS = {
    1: {15, 19, 20, 21, 22, 23, 24},
    2: {6, 7, 8, 11, 16},
    3: {0, 1, 2, 3, 4, 5, 9, 10, 13, 14},
    4: {12, 17, 18},
}
TEXT_ID_PATTERN = re.compile(r"^TXT_NO_\d{5}$")
PLACEHOLDER_PATTERN = re.compile(r"\{(\d+)(?::[^{}]*)?\}")
# Columns written without spaces between words: a glossary variant matches anywhere in them.
UNSPACED_COLUMNS = {"L_ZH_CN", "L_ZH_TW", "L_JP"}
INT32_MIN, INT32_MAX = -(2 ** 31), 2 ** 31 - 1


class Report:
    def __init__(self):
        self.errors = []
        self.warnings = []

    def error(self, where, message):
        self.errors.append("error: %s: %s" % (where, message))

    def warn(self, where, message):
        self.warnings.append("warning: %s: %s" % (where, message))


def _reject_duplicate_members(pairs):
    seen = {}
    for name, value in pairs:
        if name in seen:
            raise ValueError("member \"%s\" appears twice in one object" % name)
        seen[name] = value
    return seen


def load_table(assets, name, report):
    """Returns the list of records of Config/<name>, or None when the file cannot be used at all."""
    where = "Config/%s.json" % name
    path = os.path.join(assets, "Config", name + ".json")
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        report.error(where, "cannot be read (%s)" % e.strerror)
        return None
    if raw.startswith(b"\xef\xbb\xbf"):
        report.error(where, "starts with a byte-order mark; save it as UTF-8 without one")
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        report.error(where, "is not valid UTF-8 (byte %d)" % e.start)
        return None
    try:
        data = json.loads(text, object_pairs_hook=_reject_duplicate_members)
    except ValueError as e:
        report.error(where, "is not valid JSON (%s)" % e)
        return None
    if not isinstance(data, list):
        report.error(where, "must hold a JSON array of records")
        return None
    records = []
    for pos, record in enumerate(data):
        if not isinstance(record, dict):
            report.error(where, "entry %d is not a JSON object" % pos)
            continue
        if check_record(where, pos, record, SCHEMAS[name], report):
            records.append(record)
    return records


def check_record(where, pos, record, schema, report):
    """Checks member names and kinds; returns False when the record cannot be checked further."""
    ok = True
    label = "entry %d%s" % (pos, " (ID %s)" % json.dumps(record["ID"], ensure_ascii=False) if "ID" in record else "")
    known = {name for name, _ in schema}
    for member in record:
        if member not in known:
            report.warn(where, "%s: member \"%s\" is not a field and is ignored (misspelt?)" % (label, member))
    for name, kind in schema:
        if name not in record:
            report.error(where, "%s: field \"%s\" is missing" % (label, name))
            ok = False
            continue
        value = record[name]
        if kind == INT:
            if isinstance(value, bool) or not isinstance(value, int):
                report.error(where, "%s: \"%s\" must be a JSON integer, not %s" % (label, name, json.dumps(value)))
                ok = False
            elif not INT32_MIN <= value <= INT32_MAX:
                report.error(where, "%s: \"%s\" = %d does not fit in 32 bits" % (label, name, value))
                ok = False
        elif not isinstance(value, str):
            report.error(where, "%s: \"%s\" must be a JSON string, not %s" % (label, name, json.dumps(value)))
            ok = False
    return ok


def keyed(where, records, report):
    """Table order with one record per key, as the game builds its tables; duplicates are errors."""
    table = {}
    for r in records:
        key = str(r["ID"])
        if key in table:
            report.error(where, "ID %s appears more than once (the later record silently wins)" % key)
        table[key] = r
    return table


def check_text_id(where, label, value, report, used):
    if not TEXT_ID_PATTERN.match(value):
        report.error(where, "%s: \"%s\" is not a text id (TXT_NO_ and five digits)" % (label, value))
    else:
        used.setdefault(value, where)


def check_players(records, report):
    where = "Config/Player.json"
    table = keyed(where, records, report)
    for lv in range(1, MAX_LEVEL + 1):
        if str(lv) not in table:
            report.error(where, "level %d has no record" % lv)
    previous = None
    for r in sorted(table.values(), key=lambda r: r["ID"]):
        label = "level %d" % r["ID"]
        if not 1 <= r["ID"] <= MAX_LEVEL:
            report.warn(where, "%s lies outside 1..%d and is never reached" % (label, MAX_LEVEL))
        if r["Exp"] <= 0:
            report.error(where, "%s: Exp must be greater than 0 (the level-up loop would never end)" % label)
        if previous is not None and r["Exp"] < previous:
            report.warn(where, "%s: Exp %d is lower than the level before (%d)" % (label, r["Exp"], previous))
        previous = r["Exp"]
        if r["Item"] < 0:
            report.error(where, "%s: Item must not be negative" % label)


def check_draw(name, records, report, allowed, rule):
    where = "Config/%s.json" % name
    keyed(where, records, report)
    total = 0
    drawable = False
    for r in records:
        label = "ID %d" % r["ID"]
        if r["Percent"] < 0:
            report.error(where, "%s: Percent must not be negative" % label)
            continue
        total += r["Percent"]
        if r["Number"] == 0:
            report.warn(where, "%s: Number 0 is always drawn again; its weight is wasted" % label)
        elif not allowed(r["Number"]):
            report.error(where, "%s: Number %d is not %s" % (label, r["Number"], rule))
        elif r["Percent"] > 0:
            drawable = True
    if not drawable or total <= 0:
        report.error(where, "needs at least one non-zero Number with a Percent above 0")


def check_achievements(records, report, used):
    where = "Config/Achive.json"
    table = keyed(where, records, report)
    first_of_type = {}
    for r in records:
        first_of_type.setdefault(r["Type"], r)
    for t in ACHIEVEMENT_TYPES:
        if t not in first_of_type:
            report.error(where, "achievement type %d has no stages" % t)
    pointed_at = {r["Next"] for r in table.values() if r["Next"] != 0}
    for r in table.values():
        label = "ID %d" % r["ID"]
        if r["Type"] not in ACHIEVEMENT_TYPES:
            report.error(where, "%s: Type %d is not an achievement type (1 to 6)" % (label, r["Type"]))
        stage = r["ID"] - r["Type"] * 100
        if not 1 <= stage <= 99:
            report.error(where, "%s: ID must be Type x 100 + stage number (Type %d)" % (label, r["Type"]))
        if r["Value"] <= 0:
            report.error(where, "%s: Value must be greater than 0" % label)
        if r["Item"] < 0:
            report.error(where, "%s: Item must not be negative" % label)
        check_text_id(where, label + " Title", r["Title"], report, used)
        check_text_id(where, label + " Desc", r["Desc"], report, used)
    for t, head in sorted(first_of_type.items()):
        if head["ID"] in pointed_at:
            report.error(where, "type %d: the first stage in the file (ID %d) is the Next of another stage; "
                         "the game starts every chain at the first stage it meets" % (t, head["ID"]))
        visited = []
        node = head
        while True:
            visited.append(node["ID"])
            nxt = node["Next"]
            if nxt == 0:
                break
            follow = table.get(str(nxt))
            if follow is None:
                report.error(where, "ID %d: Next %d does not exist" % (node["ID"], nxt))
                break
            if follow["Type"] != t:
                report.error(where, "ID %d: Next %d belongs to type %d" % (node["ID"], nxt, follow["Type"]))
                break
            if nxt in visited:
                report.error(where, "type %d: the chain loops back to ID %d" % (t, nxt))
                break
            if follow["Value"] <= node["Value"]:
                report.warn(where, "ID %d: Value %d does not rise above the stage before (%d)"
                            % (nxt, follow["Value"], node["Value"]))
            node = follow
        for r in table.values():
            if r["Type"] == t and r["ID"] not in visited:
                report.warn(where, "ID %d is not on the chain of type %d and is never reached" % (r["ID"], t))


def check_tasks(records, report, used):
    where = "Config/Task.json"
    table = keyed(where, records, report)
    for tid in TASK_IDS:
        if str(tid) not in table:
            report.error(where, "task %d has no record" % tid)
    for r in table.values():
        label = "task %d" % r["ID"]
        if r["ID"] not in TASK_IDS:
            report.warn(where, "%s is not counted by any game" % label)
        if r["Value"] <= 0:
            report.error(where, "%s: Value must be greater than 0" % label)
        if r["Item"] < 0:
            report.error(where, "%s: Item must not be negative" % label)
        check_text_id(where, label + " Desc", r["Desc"], report, used)


def check_sign_in(records, report, used):
    where = "Config/Activity.json"
    table = keyed(where, records, report)
    for day in SIGN_IN_DAYS:
        if str(day) not in table:
            report.error(where, "day %d has no record" % day)
    for r in table.values():
        label = "day %d" % r["ID"]
        if r["ID"] not in SIGN_IN_DAYS:
            report.warn(where, "%s lies outside the seven-day cycle and is never shown" % label)
        if r["Item"] <= 0:
            report.error(where, "%s: Item must be greater than 0" % label)
        check_text_id(where, label + " Desc", r["Desc"], report, used)


def check_sounds(records, report, assets):
    where = "Config/Sound.json"
    table = keyed(where, records, report)
    for sid in SOUND_IDS:
        if sid not in table:
            report.error(where, "sound id \"%s\" has no record" % sid)
    for r in table.values():
        label = "\"%s\"" % r["ID"]
        path = r["Path"]
        if not path:
            report.error(where, "%s: Path is empty" % label)
            continue
        parts = path.split("/")
        if path.startswith("/") or ".." in parts or "\\" in path:
            report.error(where, "%s: Path \"%s\" must stay inside the assets folder" % (label, path))
            continue
        if os.path.splitext(parts[-1])[1]:
            report.warn(where, "%s: Path \"%s\" should name the clip without its file extension" % (label, path))
        base = os.path.join(assets, *parts)
        if not any(os.path.isfile(base + ext) for ext in [""] + SOUND_EXTENSIONS):
            report.warn(where, "%s: no clip at assets/%s (%s)" % (label, path, "/".join(SOUND_EXTENSIONS)))


def placeholders(text):
    """The sorted placeholders of a text, or None when its braces do not pair up."""
    found = PLACEHOLDER_PATTERN.findall(text)
    rest = PLACEHOLDER_PATTERN.sub("", text)
    if "{" in rest or "}" in rest:
        return None
    return sorted(found, key=int)


def check_language(records, report):
    where = "Config/Language.json"
    table = keyed(where, records, report)
    for key, r in table.items():
        if not TEXT_ID_PATTERN.match(key):
            report.error(where, "\"%s\" is not a text id (TXT_NO_ and five digits)" % key)
        reference = None
        for col in LANG_COLUMNS:
            text = r[col]
            if not text.strip():
                report.error(where, "%s: %s is empty" % (key, col))
                continue
            if text != text.strip():
                report.warn(where, "%s: %s starts or ends with white space" % (key, col))
            found = placeholders(text)
            if found is None:
                report.error(where, "%s: %s has a brace that is not a placeholder like {0}" % (key, col))
                continue
            if reference is None:
                reference = (col, found)
            elif found != reference[1]:
                report.error(where, "%s: %s has placeholders %s but %s has %s"
                             % (key, col, fmt_placeholders(found), reference[0], fmt_placeholders(reference[1])))
    return table


def load_glossary(path, report):
    """The concepts of the glossary as {name: (terms, {column: [variant, ...]})}; {} when unusable."""
    where = shown_path(path)
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f, object_pairs_hook=_reject_duplicate_members)
    except (OSError, UnicodeDecodeError, ValueError) as e:
        report.error(where, "cannot be read (%s)" % e)
        return {}
    concepts = data.get("concepts") if isinstance(data, dict) else None
    if not isinstance(concepts, dict):
        report.error(where, "must hold an object \"concepts\" of concept names")
        return {}
    glossary = {}
    for name, concept in concepts.items():
        terms = concept.get("term") if isinstance(concept, dict) else None
        forbidden = concept.get("forbidden", {}) if isinstance(concept, dict) else None
        if not isinstance(terms, dict) or sorted(terms) != sorted(LANG_COLUMNS) or \
                not all(isinstance(t, str) and t.strip() for t in terms.values()):
            report.error(where, "%s: \"term\" must give one word for each of %s" % (name, ", ".join(LANG_COLUMNS)))
            continue
        if not isinstance(forbidden, dict) or not all(
                col in LANG_COLUMNS and isinstance(v, list) and all(isinstance(x, str) and x.strip("* ") for x in v)
                for col, v in forbidden.items()):
            report.error(where, "%s: \"forbidden\" must map language columns to lists of words" % name)
            continue
        for col, variants in forbidden.items():
            for variant in variants:
                if variant_found(terms[col], variant, col) is not None:
                    report.error(where, "%s: %s forbids \"%s\", which its own term \"%s\" contains"
                                 % (name, col, variant, terms[col]))
        glossary[name] = (terms, forbidden)
    return glossary


def _is_word_char(ch):
    # Letters, combining marks (Devanagari vowel signs) and digits continue a word.
    return unicodedata.category(ch)[0] in "LMN"


def variant_found(text, variant, column):
    """The words of a text that a glossary variant matches (a trailing * lets the last word run on),
    or None when it does not occur."""
    runs_on = variant.endswith("*")
    for m in re.finditer(re.escape(variant.rstrip("*")), text, re.IGNORECASE):
        if column in UNSPACED_COLUMNS:
            return m.group(0)
        end = m.end()
        if runs_on:
            while end < len(text) and _is_word_char(text[end]):
                end += 1
        starts_word = m.start() == 0 or not _is_word_char(text[m.start() - 1])
        if starts_word and (end == len(text) or not _is_word_char(text[end])):
            return text[m.start():end]
    return None


def check_glossary(texts, glossary, report):
    where = "Config/Language.json"
    for key, r in sorted(texts.items()):
        for name, (terms, forbidden) in glossary.items():
            for col, variants in forbidden.items():
                for variant in variants:
                    found = variant_found(r[col], variant, col)
                    if found is not None:
                        report.error(where, "%s: %s says \"%s\" for %s; the glossary term is \"%s\""
                                     % (key, col, found, name, terms[col]))


def fmt_placeholders(found):
    return "{%s}" % ",".join(found) if found else "none"


def parse_board(text, rows, cols):
    """The (colour, order) pair of every cell of a checkpoint layout, or an error message."""
    if not (text.startswith("[[") and text.endswith("]]")):
        return None, "must begin with \"[[\" and end with \"]]\""
    pairs = []
    for item in text[2:-2].split("],["):
        parts = item.split(",")
        if len(parts) != 2 or not all(re.fullmatch(r"-?\d+", p) for p in parts):
            return None, "\"%s\" is not a pair of integers" % item
        pairs.append((int(parts[0]), int(parts[1])))
    if len(pairs) != rows * cols:
        return None, "holds %d cells, the board has %d x %d = %d" % (len(pairs), rows, cols, rows * cols)
    return pairs, None


def board_problems(pairs, rows, cols, target):
    """Checks that the layout is a solved board: each colour one path between its two end points."""
    problems = []
    by_colour = {}
    for idx, (colour, order) in enumerate(pairs):
        if not 1 <= colour <= target:
            problems.append("cell %d has colour %d, outside 1..%d" % (idx, colour, target))
            continue
        by_colour.setdefault(colour, []).append((order, idx))

    def adjacent(a, b):
        return abs(a // cols - b // cols) + abs(a % cols - b % cols) == 1

    for colour in range(1, target + 1):
        cells = by_colour.get(colour)
        if not cells:
            problems.append("colour %d has no cells" % colour)
            continue
        ends = [idx for order, idx in cells if order == 0]
        steps = sorted((order, idx) for order, idx in cells if order != 0)
        if len(ends) != 2:
            problems.append("colour %d has %d end points, needs 2" % (colour, len(ends)))
            continue
        if [order for order, _ in steps] != list(range(1, len(steps) + 1)):
            problems.append("colour %d: path orders must run 1, 2, 3, ... without gaps or repeats" % colour)
            continue
        path = [idx for _, idx in steps]
        if path:
            start = [e for e in ends if adjacent(e, path[0])]
            finish = [e for e in ends if adjacent(e, path[-1])]
            if not any(s != f for s in start for f in finish):
                problems.append("colour %d: the path does not run from one end point to the other" % colour)
                continue
        elif not adjacent(ends[0], ends[1]):
            problems.append("colour %d: the end points are not neighbours and no path joins them" % colour)
            continue
        for a, b in zip(path, path[1:]):
            if not adjacent(a, b):
                problems.append("colour %d: cells %d and %d follow each other but are not neighbours"
                                % (colour, a, b))
                break
    return problems, by_colour


def check_colour_link(levels, checkpoints, report, used):
    where_lv = "Config/G003.json"
    where_cp = "Config/G00301.json"
    lv_table = keyed(where_lv, levels, report)
    cp_table = keyed(where_cp, checkpoints, report)
    if str(FIRST_LEVEL) not in lv_table:
        report.error(where_lv, "level %d (always unlocked) has no record" % FIRST_LEVEL)
    for r in lv_table.values():
        label = "level %d" % r["ID"]
        if not 0 <= r["Star"] <= 5:
            report.error(where_lv, "%s: Star %d lies outside 0..5" % (label, r["Star"]))
        count = sum(1 for c in cp_table.values() if c["G003"] == r["ID"])
        if count == 0:
            report.error(where_lv, "%s has no checkpoints" % label)
        elif r["Count"] != count:
            report.warn(where_lv, "%s: Count %d, but %d checkpoints belong to it" % (label, r["Count"], count))
        check_text_id(where_lv, label + " Lang", r["Lang"], report, used)

    previous_of_level = {}
    boards = {}
    for r in checkpoints:
        label = "checkpoint %d" % r["ID"]
        if str(r["G003"]) not in lv_table:
            report.error(where_cp, "%s: level G003 %d does not exist" % (label, r["G003"]))
        # The level select unlocks checkpoint C when the record reaches C - 1.
        prev = previous_of_level.get(r["G003"])
        if prev is not None and r["ID"] != prev + 1:
            report.error(where_cp, "%s: ids within level %d must run on from %d" % (label, r["G003"], prev))
        previous_of_level[r["G003"]] = r["ID"]
        if str(r["Next"]) not in cp_table:
            report.error(where_cp, "%s: Next %d does not exist" % (label, r["Next"]))
        if r["Level"] < 1:
            report.error(where_cp, "%s: Level must be 1 or more" % label)
        if r["Award"] < 0:
            report.error(where_cp, "%s: Award must not be negative" % label)
        if r["Row"] < 1 or r["Col"] < 1 or r["Target"] < 1:
            report.error(where_cp, "%s: Row, Col and Target must be 1 or more" % label)
            continue
        pairs, problem = parse_board(r["Maps"], r["Row"], r["Col"])
        if problem:
            report.error(where_cp, "%s: Maps %s" % (label, problem))
            continue
        problems, by_colour = board_problems(pairs, r["Row"], r["Col"], r["Target"])
        for p in problems:
            report.error(where_cp, "%s: Maps: %s" % (label, p))
        boards[r["ID"]] = (r, by_colour)

    tutorial = cp_table.get(str(TUTORIAL_CHECKPOINT))
    if tutorial is None:
        report.error(where_cp, "checkpoint %d (the tutorial board) has no record" % TUTORIAL_CHECKPOINT)
    elif TUTORIAL_CHECKPOINT in boards:
        r, by_colour = boards[TUTORIAL_CHECKPOINT]
        if (r["Row"], r["Col"], r["Target"]) != (5, 5, len(TUTORIAL_GUIDE_CELLS)):
            report.error(where_cp, "checkpoint %d: the novice guide needs a 5 x 5 board with %d colours"
                         % (TUTORIAL_CHECKPOINT, len(TUTORIAL_GUIDE_CELLS)))
        else:
            for colour, cells in TUTORIAL_GUIDE_CELLS.items():
                if {idx for _, idx in by_colour.get(colour, [])} != cells:
                    report.error(where_cp, "checkpoint %d: colour %d must cover exactly the guide cells %s"
                                 % (TUTORIAL_CHECKPOINT, colour, sorted(cells)))


def shown_path(path):
    """A path as the messages show it: relative to the repository when it lies inside it."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    full = os.path.abspath(path)
    return os.path.relpath(full, root) if full.startswith(root + os.sep) else full


def listed_text_ids(path, report):
    where = shown_path(path)
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        report.error(where, "cannot be read (%s)" % e)
        return set()
    return set(re.findall(r"TXT_NO_\d{5}", text))


def run_language_only(assets, glossary_path):
    report = Report()
    records = load_table(assets, "Language", report)
    if records is not None:
        check_glossary(check_language(records, report), load_glossary(glossary_path, report), report)
    return report


def run(assets, text_ids_path, glossary_path):
    report = Report()
    tables = {name: load_table(assets, name, report) for name in SCHEMAS}
    used = {}
    if tables["Player"] is not None:
        check_players(tables["Player"], report)
    if tables["Life"] is not None:
        check_draw("Life", tables["Life"], report, lambda n: n >= -2, "-2 or more (queue tiles have no colour below -2)")
    if tables["Life2"] is not None:
        check_draw("Life2", tables["Life2"], report, lambda n: n >= 2 and n & (n - 1) == 0, "a power of two from 2")
    if tables["Achive"] is not None:
        check_achievements(tables["Achive"], report, used)
    if tables["Task"] is not None:
        check_tasks(tables["Task"], report, used)
    if tables["Activity"] is not None:
        check_sign_in(tables["Activity"], report, used)
    if tables["Sound"] is not None:
        check_sounds(tables["Sound"], report, assets)
    if tables["G003"] is not None and tables["G00301"] is not None:
        check_colour_link(tables["G003"], tables["G00301"], report, used)

    listed = listed_text_ids(text_ids_path, report)
    if tables["Language"] is not None:
        texts = check_language(tables["Language"], report)
        check_glossary(texts, load_glossary(glossary_path, report), report)
        where = "Config/Language.json"
        for tid in PROGRAM_TEXT_IDS:
            if tid not in texts:
                report.error(where, "%s (asked for by the program) is missing" % tid)
        for tid, user in sorted(used.items()):
            if tid not in texts:
                report.error(where, "%s (used by %s) is missing" % (tid, user))
        for tid in sorted(listed):
            if tid not in texts:
                report.error(where, "%s (listed in %s) is missing" % (tid, shown_path(text_ids_path)))
        for tid in sorted(texts):
            if tid not in listed:
                report.warn(shown_path(text_ids_path), "%s is in the language table but not listed" % tid)
    return report


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description="Check the configuration tables in assets/Config.")
    parser.add_argument("--assets", default=os.path.join(root, "assets"), help="assets folder (default: %(default)s)")
    parser.add_argument("--text-ids", default=os.path.join(root, "tools", "text_ids.md"),
                        help="text id reference (default: %(default)s)")
    parser.add_argument("--glossary", default=os.path.join(root, "tools", "glossary.json"),
                        help="one term per concept and language (default: %(default)s)")
    parser.add_argument("--language-only", action="store_true",
                        help="check only Config/Language.json and its wording against the glossary")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.assets):
        parser.error("no assets folder at %s" % args.assets)
    if args.language_only:
        report = run_language_only(args.assets, args.glossary)
    else:
        report = run(args.assets, args.text_ids, args.glossary)
    for line in report.warnings + report.errors:
        print(line)
    print("%d error(s), %d warning(s)" % (len(report.errors), len(report.warnings)))
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
