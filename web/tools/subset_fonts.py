#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the program can show, as WOFF2.

    subset_fonts.py <out folder> <font.ttf>... --texts <file or folder>...

Every character found in the text files (the form, the core's and the page's texts, in every
language the program has) is kept, and with them the whole of Basic Latin, Latin-1 and Cyrillic:
a value typed by the student or a text added later is still drawn in the page's own font. Outlines,
hinting, metrics and layout features are kept as they are: without its hinting programs (two
thirds of the bytes) Chromium spaces the same glyphs otherwise, even with hinting off, so a kept
glyph is drawn exactly as the full font draws it only with them
(tests/web/packaged_page.test.mjs). Each font is written as <out folder>/<its name>.woff2.
"""
import pathlib
import sys

from fontTools import subset

# Whole blocks kept whatever the texts hold: Basic Latin, Latin-1 Supplement, Cyrillic.
BLOCKS = [range(0x20, 0x7F), range(0xA0, 0x100), range(0x400, 0x500)]
TEXT_SUFFIXES = {'.ui', '.h', '.cpp', '.inc', '.in', '.js', '.mjs', '.html', '.css'}


def text_files(paths):
    for path in map(pathlib.Path, paths):
        if path.is_dir():
            yield from sorted(p for p in path.rglob('*') if p.is_file() and p.suffix in TEXT_SUFFIXES)
        else:
            yield path


def characters(paths):
    found = set()
    for path in text_files(paths):
        found.update(ord(c) for c in path.read_text(encoding='utf-8') if c.isprintable() or c == '\u00a0')
    for block in BLOCKS:
        found.update(block)
    return found


def main(args):
    if '--texts' not in args:
        sys.exit(__doc__)
    split = args.index('--texts')
    out, fonts, texts = pathlib.Path(args[0]), args[1:split], args[split + 1:]
    if not fonts or not texts:
        sys.exit(__doc__)
    unicodes = sorted(characters(texts))
    out.mkdir(parents=True, exist_ok=True)
    for font_path in map(pathlib.Path, fonts):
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
        subset.save_font(font, str(out / (font_path.stem + '.woff2')), options)


if __name__ == '__main__':
    main(sys.argv[1:])
