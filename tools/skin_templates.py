#!/usr/bin/env python3
"""Gives the widgets of every template their night (skin 2) look.

The day (skin 1) colours of the visual language map to their night colours in PALETTE; a widget
whose text or flat image has one of those colours gets a SkinComponent with both, and an image
showing a picture of SPRITES gets the night picture. The component is inserted as text right
after the widget's component, so the templates keep their hand-made layout.

    tools/skin_templates.py           adds the missing SkinComponents (idempotent)
    tools/skin_templates.py --check   lists widgets without their skin and exits 1 if any
    tools/skin_templates.py --repaint also rewrites every skin to the palette below

Widgets that code recolours (tiles, level cards, the sign-in days) keep their own skin lists and
are left out by name in KEEP.
"""
import glob
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Day colour -> night colour, for flat images (panels, bars, buttons, cells).
IMAGE_PALETTE = {
    "#FFFFFF": "#262D5C",    # panel
    "#F3F1FA": "#313A72",    # inset box
    "#FF8A5B": "#5B49C9",    # header band
    "#FF8A3D": "#0F8FA3",    # primary button
    "#8C8AA8": "#4C5483",    # secondary button
    "#3DC47E": "#1F9E6C",    # video / free button
    "#F1E2D2": "#2F3869",    # board cell
    "#F1E4D6": "#323B6E",    # board cell, second shade
    "#FFF1E3": "#2C3466",    # warm inset
    "#FFF6EC": "#2A3263",
    "#FFF4EA": "#2A3263",
    "#FFF6EE": "#2A3263",
    "#FFF8EF": "#2A3263",
    "#FBEBDD": "#2E3668",
    "#E2DEF0": "#3A4378",
    "#C9C6DA": "#4A5284",
    "#F0F3FF": "#2B3366",
    "#E4E9FF": "#2E3870",
    "#EAF7F5": "#1F4350",
    "#E5F7EC": "#1E4A44",
    "#EAF8F1": "#1E4A44",    # video offer row of the record pages
    "#DEDAEE": "#4A5284",    # progress track
    "#D4E9E6": "#24505A",
    "#A8E6C4": "#2D6B5B",
    "#3D3A63": "#39428A",    # dark pill under white numbers
    "#5B7FEA": "#3B46B0",
    "#5A7CE8": "#3B46B0",
    "#4D6BE4": "#3640A6",
    "#1EA7A0": "#158A86",    # colour-link header
    "#1E1A3A59": "#FFFFFF2B",  # translucent pill of the top bar
    "#FFFFFF8C": "#141A3FA6",  # veil over a claimed item
    "#F1F0F5E6": "#262D5CE6",
}

# Day colour -> night colour, for texts.
TEXT_PALETTE = {
    "#3D3A63": "#E9EBFF",    # text on panels
    "#8A88A8": "#A6ACD8",    # secondary text
    "#1FA9DC": "#62CFF6",
    "#39A9D8": "#62CFF6",
    "#FF8A3D": "#FFAE7A",
    "#FF8A5B": "#FFAE8A",
    "#3DC47E": "#5EE0A0",
    "#2E9E63": "#5EE0A0",
}

# Day picture -> night picture.
SPRITES = {
    "images/bg_main": "images/bg_main_night",
    "images/list_back": "images/list_back_night",
}

# Nodes whose colour code sets (each with its own colour lists for the skins).
KEEP = {"img_block", "img_mask", "Img_bg", "img_light", "img_item_bg", "button",
        "G00300", "G00300/m_text", "G00305", "shop/panel/offer/btn_video", "shop/panel/offer/txt_timer",
        # the page dots and the guide of the card list: white by code, over the background
        "dot0", "dot1", "dot2", "dot3", "m_img_finger", "m_img_arrow"}
# Templates drawn by code from their own colour lists, and the screens of the video simulator.
KEEP_TEMPLATES = {"G00302", "G00304", "Splash", "ADSimulator", "ad_placeholder"}


class Parser:
    """JSON with the text span of every object, so edits can be made in place."""

    def __init__(self, text):
        self.t = text
        self.i = 0

    def ws(self):
        while self.i < len(self.t) and self.t[self.i] in " \t\r\n":
            self.i += 1

    def value(self):
        self.ws()
        c = self.t[self.i]
        if c == "{":
            return self.obj()
        if c == "[":
            return self.arr()
        if c == '"':
            return self.string()
        start = self.i
        while self.i < len(self.t) and self.t[self.i] not in ",]} \t\r\n":
            self.i += 1
        return json.loads(self.t[start:self.i])

    def string(self):
        start = self.i
        self.i += 1
        while self.t[self.i] != '"':
            self.i += 2 if self.t[self.i] == "\\" else 1
        self.i += 1
        return json.loads(self.t[start:self.i])

    def obj(self):
        start = self.i
        self.i += 1
        out = Obj()
        self.ws()
        if self.t[self.i] == "}":
            self.i += 1
        else:
            while True:
                self.ws()
                key = self.string()
                self.ws()
                self.i += 1  # :
                out[key] = self.value()
                self.ws()
                c = self.t[self.i]
                self.i += 1
                if c == "}":
                    break
        out.span = (start, self.i)
        return out

    def arr(self):
        self.i += 1
        out = []
        self.ws()
        if self.t[self.i] == "]":
            self.i += 1
            return out
        while True:
            out.append(self.value())
            self.ws()
            c = self.t[self.i]
            self.i += 1
            if c == "]":
                return out


class Obj(dict):
    span = (0, 0)


def night_of(component):
    """(kind, day colour, night colour, day picture, night picture) or None."""
    kind = component.get("type")
    color = component.get("color", "#FFFFFF" if kind == "Image" else None)
    picture = component.get("picture")
    if kind == "Image":
        if picture:
            if picture in SPRITES:
                return ("sprite", None, None, picture, SPRITES[picture])
            return None
        key = color.upper() if color else None
        if key in IMAGE_PALETTE:
            return ("image", color, IMAGE_PALETTE[key], None, None)
    if kind == "Text" and color and color.upper() in TEXT_PALETTE:
        return ("text", color, TEXT_PALETTE[color.upper()], None, None)
    return None


def skin_entry(night):
    kind, day, dark, pic, pic2 = night
    if kind == "sprite":
        return {"type": "SkinComponent", "m_isSprite": True, "m_sprites": [pic, pic2]}
    flag = "m_isFont" if kind == "text" else "m_isColor"
    return {"type": "SkinComponent", flag: True, "m_colors": [day.upper(), dark]}


def wanted_edits(node, template, out, path):
    name = node.get("name", "Node")
    here = path + "/" + name
    comps = node.get("components", [])
    has_skin = [c for c in comps if c.get("type") == "SkinComponent"]
    # A name alone, or the path below the template's root ("G00300/m_text").
    if name in KEEP or here.lstrip("/") in KEEP:
        # Code colours this widget: a skin on it would fight the code.
        for c in has_skin:
            out.append((here, c, None, []))
    else:
        nights = [(c, night_of(c)) for c in comps if night_of(c)]
        # One list of colours serves a node: with an image and a text, the image is skinned.
        nights.sort(key=lambda cn: cn[1][0] == "text")
        if nights:
            comp, night = nights[0]
            out.append((here, comp, night, has_skin))
    for child in node.get("children", []):
        wanted_edits(child, template, out, here)


def day_matches(got, entry):
    for key in ("m_colors", "m_sprites"):
        if key in entry:
            values = got.get(key) or [""]
            return str(values[0]).upper() == str(entry[key][0]).upper()
    return True


def process(path, check, repaint=False):
    template = os.path.splitext(os.path.basename(path))[0]
    if template in KEEP_TEMPLATES:
        return []
    text = open(path, encoding="utf-8").read()
    root = Parser(text).value()
    edits = []
    wanted_edits(root, template, edits, "")
    faults, inserts, replaces = [], [], []
    for where, comp, night, has_skin in edits:
        if night is None:
            if check:
                faults.append(f"{path}: {where}: code colours it, so it must not carry a SkinComponent")
            else:
                start, end = comp.span
                start = text.rfind(",", 0, start)
                replaces.append((start, end, ""))
            continue
        entry = skin_entry(night)
        if has_skin:
            got = {k: v for k, v in has_skin[0].items()}
            if got == entry:
                continue
            # A skin made by hand may choose its own night colour, but its day entry must be
            # what the widget shows in skin 1, or skin 1 would change the look of the template.
            if repaint:
                start, end = has_skin[0].span
                replaces.append((start, end, json.dumps(entry)))
            elif not day_matches(got, entry):
                faults.append(f"{path}: {where}: SkinComponent {json.dumps(got)} does not start with the "
                              f"widget's own look {json.dumps(entry)}")
            continue
        if check:
            faults.append(f"{path}: {where}: no SkinComponent for its {night[0]}")
            continue
        start, end = comp.span
        line_start = text.rfind("\n", 0, start) + 1
        indent = " " * (start - line_start)
        inserts.append((end, ",\n" + indent + json.dumps(entry)))
    edits_at = [(at, at, piece) for at, piece in inserts] + replaces
    for start, end, piece in sorted(edits_at, reverse=True):
        text = text[:start] + piece + text[end:]
    if edits_at:
        json.loads(text)
        open(path, "w", encoding="utf-8").write(text)
    return faults


def main():
    check = "--check" in sys.argv[1:]
    repaint = "--repaint" in sys.argv[1:]
    root = next((a for a in sys.argv[1:] if not a.startswith("--")), ROOT)
    faults = []
    for folder in ("Prefabs", "Scenes"):
        for path in sorted(glob.glob(os.path.join(root, folder, "**", "*.json"), recursive=True)):
            faults += process(path, check, repaint)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} widget(s) without their night look")
        return 1
    print("every skinned widget has its night look")
    return 0


if __name__ == "__main__":
    sys.exit(main())
