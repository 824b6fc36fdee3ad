#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the program can show, as WOFF2.

    subset_fonts.py <out folder> <font.ttf>... --texts <file or folder>...
        [--style <style.css> <style.css written>]

Every character found in the text files (the form, the core's and the page's texts, in every
language the program has) is kept in <out folder>/<font's name>.woff2, the part that every page
loads. The rest of Basic Latin, Latin-1 and Cyrillic goes into <font's name>-more.woff2, a face of
the same family whose unicode-range names exactly those characters, so that the browser fetches it
only for a page that shows one of them: a value typed by the student or a text added later is still
drawn in the page's own font, and a first visit does not wait for it. --style writes the style
sheet with those faces after its own, where they are looked at first for their characters.

Outlines, hinting, metrics and layout features are kept as they are: without its hinting programs
(two thirds of the bytes) Chromium spaces the same glyphs otherwise, even with hinting off, so a
kept glyph is drawn exactly as the full font draws it only with them
(tests/web/packaged_page.test.mjs).
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Whole blocks kept whatever the texts hold: Basic Latin, Latin-1 Supplement, Cyrillic.
BLOCKS = [range(0x20, 0x7F), range(0xA0, 0x100), range(0x400, 0x500)]
TEXT_SUFFIXES = {'.ui', '.h', '.cpp', '.inc', '.in', '.js', '.mjs', '.html', '.css'}
MORE = '-more'
BOLD_WEIGHT = 700


def text_files(paths):
    for path in map(pathlib.Path, paths):
        if path.is_dir():
            yield from sorted(p for p in path.rglob('*') if p.is_file() and p.suffix in TEXT_SUFFIXES)
        else:
            yield path


# A script writes some characters as escapes ("\u00a0", the live region's unseen difference): they
# are shown as much as those written as themselves.
ESCAPE = re.compile(r'\\u([0-9a-fA-F]{4})')


def characters(paths):
    found = set()
    for path in text_files(paths):
        text = path.read_text(encoding='utf-8')
        if path.suffix in ('.js', '.mjs'):
            text += ''.join(chr(int(code, 16)) for code in ESCAPE.findall(text))
        found.update(ord(c) for c in text if c.isprintable() or c == '\u00a0')
    return found


def spare(found):
    return {c for block in BLOCKS for c in block} - found


def write_subset(font_path, unicodes, out):
    options = subset.Options()
    options.flavor = 'woff2'
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.glyph_names = False
    # The legacy kerning table as well: the browser may read it where it reads no GPOS.
    options.legacy_kern = True
    options.hinting = True
    font = subset.load_font(str(font_path), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    subset.save_font(font, str(out), options)


# U+20-7E, U+A0 …: runs of consecutive characters as ranges.
def unicode_range(unicodes):
    runs = []
    for c in sorted(unicodes):
        if runs and runs[-1][1] == c - 1:
            runs[-1][1] = c
        else:
            runs.append([c, c])
    return ', '.join(f'U+{a:X}' if a == b else f'U+{a:X}-{b:X}' for a, b in runs)


def more_faces(fonts, unicodes):
    rules = []
    for font_path in fonts:
        font = TTFont(str(font_path), lazy=True)
        family = font['name'].getDebugName(1)
        weight = 'bold' if font['OS/2'].usWeightClass >= BOLD_WEIGHT else 'normal'
        rules.append(
            '@font-face {\n'
            f"  font-family: '{family}';\n"
            f"  src: url('fonts/{font_path.stem}{MORE}.woff2') format('woff2');\n"
            f'  font-weight: {weight};\n'
            f'  unicode-range: {unicode_range(unicodes)};\n'
            # A character typed that no text of the program has shows at once in another face,
            # rather than vanish while its own face comes.
            '  font-display: swap;\n'
            '}\n')
    return ('\n/* The fonts\' characters that no text of the program has, fetched only by a page that shows '
            'one\n   (web/tools/subset_fonts.py). */\n' + '\n'.join(rules))


def main(args):
    if '--texts' not in args:
        sys.exit(__doc__)
    style = None
    if '--style' in args:
        at = args.index('--style')
        style = args[at + 1:at + 3]
        args = args[:at] + args[at + 3:]
        if len(style) != 2:
            sys.exit(__doc__)
    split = args.index('--texts')
    out, fonts, texts = pathlib.Path(args[0]), [pathlib.Path(f) for f in args[1:split]], args[split + 1:]
    if not fonts or not texts:
        sys.exit(__doc__)
    found = characters(texts)
    more = spare(found)
    out.mkdir(parents=True, exist_ok=True)
    for font_path in fonts:
        write_subset(font_path, sorted(found), out / (font_path.stem + '.woff2'))
        write_subset(font_path, sorted(more), out / (font_path.stem + MORE + '.woff2'))
    if style:
        sheet = pathlib.Path(style[0]).read_text(encoding='utf-8')
        pathlib.Path(style[1]).write_text(sheet + more_faces(fonts, more), encoding='utf-8')


if __name__ == '__main__':
    main(sys.argv[1:])
