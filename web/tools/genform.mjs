// Generates the page's window from the form of the desktop window (DSinterface.ui), so that the
// two share one description of every control: its place and size, caption, font, tab order and
// first state. Usage:
//   node genform.mjs <form.ui> <index.html.in> <index.html> [script.js …]
//     the page, its scripts after view.js (the test page's hooks) as given;
//   node genform.mjs --state <form.ui> <LaidOutForm.inc>
//     the same first states as C++ data, the state the window's behaviour starts from
//     (web/LaidOutForm.cpp), so that the program never has to ask the page what it shows;
//   node genform.mjs --style <style.css> <style.css written>
//     the page's style sheet with the window's frame (FRAME) that the page is laid out in.
//
// Each control becomes one element whose id is the control's name and whose data-kind says what
// it is; web/page/view.js works the controls through these two alone.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname } from 'node:path';
import { pathToFileURL } from 'node:url';
import { buildCatalogue } from '../../i18n/gencatalogue.mjs';
import { child, children, parseXml } from '../../i18n/xml.mjs';

// The window's frame as the classic desktop draws it: the form's size is the window's outer
// size, and its controls lie in the client area inside the frame and under the caption. The page's
// script reads it from the window's element, its style sheet as custom properties (--style).
export const FRAME = { border: 4, caption: 19 };

function propertyValue(property) {
  const value = property.children[0];
  if (!value) return undefined;
  switch (value.tag) {
    case 'rect':
      return Object.fromEntries(['x', 'y', 'width', 'height'].map((k) => [k, Number(child(value, k).text)]));
    case 'font':
      return Object.fromEntries(value.children.map((c) => [c.tag, c.text.trim() === 'true']));
    case 'bool':
      return value.text.trim() === 'true';
    case 'number':
      return Number(value.text);
    default:
      return value.text;
  }
}

// --- The form's controls. ---

// What each class of the form is on the page. Focusable kinds take part in the tab order.
const KINDS = {
  QWidget: { kind: 'form' },
  QGroupBox: { kind: 'groupbox' },
  QLabel: { kind: 'label' },
  QPushButton: { kind: 'button', focusable: true },
  QCheckBox: { kind: 'checkbox', focusable: true },
  QRadioButton: { kind: 'radio', focusable: true },
  QLineEdit: { kind: 'edit', focusable: true },
  QScrollArea: { kind: 'scrollbox', focusable: true },
  QSlider: { kind: 'trackbar', focusable: true },
  'VCL::TImageView': { kind: 'image' },
  'VCL::TAnimate': { kind: 'animate' },
  'VCL::TCSpinEdit': { kind: 'spinedit', focusable: true },
  'VCL::TProgressBar': { kind: 'progressbar' },
};

// The kinds that show text in the control's own font; a group box's font is its caption's.
const TEXT_KINDS = new Set(['label', 'button', 'checkbox', 'radio', 'edit', 'spinedit', 'panel']);

// Ranges and positions that the form leaves to its classes' defaults.
const SPIN_DEFAULTS = { minimum: 1, maximum: 1, value: 1 };
const SLIDER_DEFAULTS = { minimum: 0, maximum: 99, value: 0 };
const PROGRESS_DEFAULTS = { minimum: 0, maximum: 100, value: 0 };

function parseForm(source) {
  try {
    return parseXml(source);
  } catch (error) {
    throw new Error(`form: ${error.message}`);
  }
}

export function readForm(source) {
  const ui = child(parseForm(source), 'ui');
  const tabstops = (child(ui, 'tabstops')?.children ?? []).map((t) => t.text.trim());
  const read = (widget, parentFont, order) => {
    const properties = {};
    for (const p of children(widget, 'property')) properties[p.attrs.name] = propertyValue(p);
    const cls = widget.attrs.class;
    let kind = KINDS[cls]?.kind;
    if (cls === 'QFrame') kind = properties.frameShadow === 'QFrame::Raised' ? 'panel' : 'bevel';
    if (!kind) throw new Error(`form: no page control for class ${cls} (${widget.attrs.name})`);
    const font = { bold: false, underline: false, ...parentFont, ...(properties.font ?? {}) };
    const control = {
      name: widget.attrs.name,
      kind,
      focusable: !!KINDS[cls]?.focusable,
      order,
      tab: tabstops.indexOf(widget.attrs.name),
      geometry: properties.geometry ?? { x: 0, y: 0, width: 0, height: 0 },
      font,
      properties,
    };
    control.children = children(widget, 'widget').map((w, i) => read(w, font, i));
    return control;
  };
  return read(child(ui, 'widget'), {}, 0);
}

// The first place in the tab order at or below a control; controls without one come last.
function firstTab(control) {
  const own = control.focusable && control.tab >= 0 ? control.tab : Infinity;
  return Math.min(own, ...control.children.map(firstTab));
}

// --- HTML. ---

const escapeHtml = (text) =>
  String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

function fontClasses(font) {
  return [font.bold ? 'bold' : '', font.underline ? 'underline' : ''].filter(Boolean);
}

// The labels' buddies: a control named by a label on the form is named by it on the page too.
let labelFor = new Map();

function collectBuddies(control, into = new Map()) {
  if (control.kind === 'label' && control.properties.buddy) into.set(control.properties.buddy, control.name);
  for (const c of control.children) collectBuddies(c, into);
  return into;
}

// How a screen reader names a control: the form's accessible name, or else its label's text.
function nameAttributes(control) {
  const name = control.properties.accessibleName;
  if (name) return ` aria-label="${escapeHtml(name)}"`;
  const label = labelFor.get(control.name);
  return label ? ` aria-labelledby="${escapeHtml(label)}"` : '';
}

// What a picture shows, in words, kept current by the program (web/page/view.js).
const descriptionId = (name) => `${name}-description`;

function renderControl(control, parent, depth) {
  const p = control.properties;
  const g = control.geometry;
  const pad = '  '.repeat(depth);
  const classes = [control.kind];
  const caption = p.text ?? p.title ?? '';
  if (TEXT_KINDS.has(control.kind)) classes.push(...fontClasses(control.font));
  if (p.enabled === false) classes.push('disabled');
  const attrs = {
    id: control.name,
    'data-kind': control.kind,
    style: `left:${g.x}px;top:${g.y}px;width:${g.width}px;height:${g.height}px;z-index:${control.order + 1}`,
  };
  if (p.visible === false) attrs.hidden = '';
  if (p.toolTip) attrs.title = p.toolTip;
  const tabindex = control.focusable ? '0' : undefined;
  const disabled = p.enabled === false ? ' disabled' : '';
  // Keyboard order: among siblings, the order of the form's tab stops.
  const kids = [...control.children].sort((a, b) => firstTab(a) - firstTab(b) || a.order - b.order);
  const inner = kids.map((c) => renderControl(c, control, depth + 1)).join('');

  let body = '';
  let tag = 'div';
  switch (control.kind) {
    case 'groupbox':
      body =
        `<div class="groupbox-frame"></div>` +
        `<span class="groupbox-caption ${fontClasses(control.font).join(' ')}">${escapeHtml(caption)}</span>`;
      break;
    case 'label':
      tag = 'span';
      body = escapeHtml(caption);
      break;
    case 'button':
      tag = 'button';
      attrs.type = 'button';
      body = escapeHtml(caption);
      break;
    case 'checkbox':
    case 'radio': {
      tag = 'label';
      const group = control.kind === 'radio' ? ` name="${escapeHtml(parent.name)}"` : '';
      const checked = p.checked ? ' checked' : '';
      body =
        `<input type="${control.kind}"${group}${checked}${disabled} tabindex="${tabindex}">` +
        `<span class="mark"></span><span class="caption">${escapeHtml(caption)}</span>`;
      break;
    }
    case 'edit':
      return (
        `${pad}<input type="text" class="${classes.join(' ')}" ${attributes(attrs)}${nameAttributes(control)}` +
        ` value="${escapeHtml(caption)}"` +
        `${p.readOnly ? ' readonly' : ''}${disabled} spellcheck="false" autocomplete="off">\n`
      );
    case 'scrollbox': {
      attrs.tabindex = tabindex;
      attrs.role = 'group';
      attrs['aria-label'] = p.accessibleName;
      const picture = control.children.find((c) => c.kind === 'image');
      if (picture) attrs['aria-describedby'] = descriptionId(picture.name);
      break;
    }
    case 'image':
      return (
        `${pad}<canvas class="${classes.join(' ')}" ${attributes(attrs)} role="img"${nameAttributes(control)}` +
        ` aria-describedby="${descriptionId(control.name)}" width="${g.width}" height="${g.height}"></canvas>\n` +
        `${pad}<div class="sr-only" id="${descriptionId(control.name)}"></div>\n`
      );
    case 'animate':
      return (
        `${pad}<canvas class="${classes.join(' ')}" ${attributes(attrs)} role="img"` +
        `${p.toolTip ? ` aria-label="${escapeHtml(p.toolTip)}"` : ''} width="${g.width}" height="${g.height}"></canvas>\n`
      );
    case 'trackbar': {
      const slider = { ...SLIDER_DEFAULTS, ...p };
      attrs['data-min'] = slider.minimum;
      attrs['data-max'] = slider.maximum;
      body =
        `<input type="range" min="${slider.minimum}" max="${slider.maximum}" value="${slider.value}" step="1"` +
        `${disabled} tabindex="${tabindex}"${nameAttributes(control)}><div class="ticks"></div>`;
      break;
    }
    case 'spinedit': {
      const spin = { ...SPIN_DEFAULTS, ...p };
      attrs['data-min'] = spin.minimum;
      attrs['data-max'] = spin.maximum;
      body =
        `<input type="text" role="spinbutton" value="${spin.value}"${disabled} tabindex="${tabindex}"` +
        ` aria-valuemin="${spin.minimum}" aria-valuemax="${spin.maximum}" aria-valuenow="${spin.value}"` +
        `${nameAttributes(control)} spellcheck="false" autocomplete="off">` +
        // The arrow keys in the field do what the buttons do: the buttons are the mouse's alone.
        `<button type="button" class="up" tabindex="-1" aria-hidden="true"${disabled}></button>` +
        `<button type="button" class="down" tabindex="-1" aria-hidden="true"${disabled}></button>`;
      break;
    }
    case 'progressbar': {
      const bar = { ...PROGRESS_DEFAULTS, ...p };
      attrs['data-min'] = bar.minimum;
      attrs['data-max'] = bar.maximum;
      attrs['data-position'] = bar.value;
      attrs.role = 'progressbar';
      attrs['aria-valuemin'] = bar.minimum;
      attrs['aria-valuemax'] = bar.maximum;
      attrs['aria-valuenow'] = bar.value;
      attrs['aria-label'] = p.accessibleName;
      if (!p.accessibleName && labelFor.has(control.name)) attrs['aria-labelledby'] = labelFor.get(control.name);
      body = '<div class="bar"></div>';
      break;
    }
    default:
      break;
  }
  if (control.kind === 'button' && disabled) attrs.disabled = '';
  if (control.kind === 'button') attrs.tabindex = tabindex;
  const open = `${pad}<${tag} class="${classes.join(' ')}" ${attributes(attrs)}>`;
  if (!inner) return `${open}${body}</${tag}>\n`;
  return `${open}${body}\n${inner}${pad}</${tag}>\n`;
}

function attributes(attrs) {
  return Object.entries(attrs)
    .filter(([, v]) => v !== undefined)
    .map(([k, v]) => (v === '' ? k : `${k}="${escapeHtml(v)}"`))
    .join(' ');
}

export function renderWindow(form) {
  const g = form.geometry;
  const title = form.properties.windowTitle ?? '';
  const clientWidth = g.width - 2 * FRAME.border;
  const clientHeight = g.height - 2 * FRAME.border - FRAME.caption;
  const kids = [...form.children].sort((a, b) => firstTab(a) - firstTab(b) || a.order - b.order);
  labelFor = collectBuddies(form);
  return (
    // The program keeps the window at least as wide as the form (form/FormCore.cpp).
    `<div class="window" id="window" hidden style="width:${g.width}px;height:${g.height}px"` +
    ` data-border="${FRAME.border}" data-caption="${FRAME.caption}" data-min-width="${g.width}">\n` +
    // The title bar's buttons are the desktop window manager's look: a page cannot minimise,
    // maximise or close its window, so they are drawn as marks, and left out for a screen reader.
    `  <div class="titlebar"><span class="title">${escapeHtml(title)}</span>` +
    `<span class="titlemarks" aria-hidden="true"><span class="titlebutton minimize"></span>` +
    `<span class="titlebutton maximize"></span><span class="titlebutton close"></span></span></div>\n` +
    `  <div class="form ${fontClasses(form.font).join(' ')}" id="${form.name}" data-kind="form"` +
    ` style="width:${clientWidth}px;height:${clientHeight}px">\n` +
    kids.map((c) => renderControl(c, form, 2)).join('') +
    // What a sighted student notices happen, said by a screen reader (web/page/view.js).
    `    <div class="sr-only" id="announcement" role="status" aria-live="polite"></div>\n` +
    `  </div>\n</div>\n`
  );
}

// --- The first states, as the window's behaviour holds them (form/Shown.h). ---

// Which fields a control's state takes from the form, by kind, as the desktop window reads its
// widgets at start-up: texts of edits, spin edits and group boxes, check marks of check boxes and
// radio buttons, positions and ranges of bars and spin edits.
function shownOf(control) {
  const p = control.properties;
  const g = control.geometry;
  const shown = {
    Text: '',
    ErrorText: false,
    Enabled: p.enabled !== false,
    Checked: false,
    Visible: p.visible !== false,
    ReadOnly: false,
    TabStop: control.focusable,
    Value: 0,
    Minimum: 0,
    Maximum: 0,
    Rect: [g.x, g.y, g.width, g.height],
  };
  const range = (defaults) => {
    const r = { ...defaults, ...p };
    Object.assign(shown, { Value: r.value, Minimum: r.minimum, Maximum: r.maximum });
  };
  switch (control.kind) {
    case 'edit':
      shown.Text = p.text ?? '';
      shown.ReadOnly = !!p.readOnly;
      break;
    case 'spinedit':
      range(SPIN_DEFAULTS);
      shown.Text = String(shown.Value);
      break;
    case 'groupbox':
      shown.Text = p.title ?? '';
      break;
    case 'checkbox':
    case 'radio':
      shown.Checked = !!p.checked;
      break;
    case 'trackbar':
      range(SLIDER_DEFAULTS);
      break;
    case 'progressbar':
      range(PROGRESS_DEFAULTS);
      break;
    default:
      break;
  }
  return shown;
}

// A C++ string literal of any text: JSON's escapes are C++'s too, and the file is UTF-8.
const cppString = (text) => JSON.stringify(text);

// A control's initialiser, its state's fields in the order FORM::TControlShown declares them.
function cppControl(control) {
  const s = shownOf(control);
  const field = (name, value) => `.${name} = ${value}`;
  const fields = [
    field('Text', cppString(s.Text)),
    field('ErrorText', s.ErrorText),
    field('Enabled', s.Enabled),
    field('Checked', s.Checked),
    field('Visible', s.Visible),
    field('ReadOnly', s.ReadOnly),
    field('TabStop', s.TabStop),
    field('Value', s.Value),
    field('Minimum', s.Minimum),
    field('Maximum', s.Maximum),
    field('Rect', `{${s.Rect.join(', ')}}`),
  ];
  return `    {${cppString(control.name)}, {${fields.join(', ')}}},\n`;
}

export function renderState(form) {
  const all = [];
  const walk = (control) => {
    for (const c of control.children) {
      all.push(c);
      walk(c);
    }
  };
  walk(form);
  return (
    '// Written by web/tools/genform.mjs from the form: every control\'s first state as the page lays\n' +
    '// it out, and the window\'s outer size.\n' +
    'const TLaidOutControl LaidOutControls[] = {\n' +
    all.map(cppControl).join('') +
    '};\n' +
    `constexpr int LaidOutWidth = ${form.geometry.width};\n` +
    `constexpr int LaidOutHeight = ${form.geometry.height};\n`
  );
}

// A text of the catalogue for a page that shows it without its scripts (noscript): the page cannot
// choose its language then, and says it in each.
function pageText(ruPath, enPath, formPath, id, language) {
  if (!ruPath || !enPath) throw new Error(`the template asks for the text ${id}: give --catalogue RU.ts,EN.ts`);
  const text = buildCatalogue(ruPath, enPath, formPath).texts.find((t) => t.id === id);
  if (!text) throw new Error(`no text ${id} in the catalogue`);
  return text[language.toLowerCase()];
}

function writeOut(outPath, text) {
  mkdirSync(dirname(outPath), { recursive: true });
  writeFileSync(outPath, text);
}

// The style sheet with the frame's metrics before its own rules.
export function renderStyle(css) {
  return (
    '/* The window\'s frame, as web/tools/genform.mjs lays the page out in it. */\n' +
    `:root {\n  --frame-border: ${FRAME.border}px;\n  --frame-caption: ${FRAME.caption}px;\n}\n\n` +
    css
  );
}

function main(args) {
  if (args[0] === '--style') {
    const [, inPath, outPath] = args;
    if (!outPath) usage();
    writeOut(outPath, renderStyle(readFileSync(inPath, 'utf8')));
    return;
  }
  if (args[0] === '--state') {
    const [, formPath, outPath] = args;
    if (!outPath) usage();
    writeOut(outPath, renderState(readForm(readFileSync(formPath, 'utf8'))));
    return;
  }
  const catalogueAt = args[0] === '--catalogue' ? 2 : 0;
  const [ruPath, enPath] = catalogueAt ? args[1].split(',') : [];
  const [formPath, templatePath, outPath, ...scripts] = args.slice(catalogueAt);
  if (!outPath) usage();
  const form = readForm(readFileSync(formPath, 'utf8'));
  const template = readFileSync(templatePath, 'utf8');
  const title = form.properties.windowTitle ?? '';
  // Run in their order after the page is read, before boot.js: a script of their own would hold
  // the page's reading, and with it the start, until it has come.
  const tags = scripts.map((src) => `<script src="${escapeHtml(src)}" defer></script>\n`).join('');
  const html = template
    .replaceAll('@TITLE@', escapeHtml(title))
    .replace('@SCRIPTS@\n', tags)
    .replace('@WINDOW@', renderWindow(form))
    .replace(/@TEXT_(RU|EN)\((\w+)\)@/g, (whole, language, id) => escapeHtml(pageText(ruPath, enPath, formPath, id, language)));
  writeOut(outPath, html);
}

function usage() {
  console.error('usage: node genform.mjs [--catalogue RU.ts,EN.ts] <form.ui> <index.html.in> <index.html> [script.js …]');
  console.error('       node genform.mjs --state <form.ui> <LaidOutForm.inc>');
  console.error('       node genform.mjs --style <style.css> <style.css written>');
  process.exit(2);
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) main(process.argv.slice(2));
