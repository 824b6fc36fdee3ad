// The one XML reader of the build's generators, for the files they read: Qt Linguist's .ts
// catalogues (i18n/gencatalogue.mjs) and Qt Designer's form (web/tools/genform.mjs). It reads
// elements, attributes, text, the five standard entities and numeric references, CDATA sections,
// comments, the XML declaration and a DOCTYPE without an internal subset; anything else (an
// unknown entity, a stray "<", an element closed by another's end tag) is refused, naming what
// and where, rather than read as something the file never said.

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

// Every "&…;" replaced by what it stands for; a "&" that starts no reference the reader knows is
// refused, the error's "at" the reference's place in text.
export function decodeEntities(text) {
  return text.replace(/&([^;&\s]*);?/g, (whole, name, at) => {
    try {
      return decodeReference(whole, name);
    } catch (error) {
      error.at = at;
      throw error;
    }
  });
}

function decodeReference(whole, name) {
  if (!whole.endsWith(';')) throw new Error(`a "&" that starts no reference: ${JSON.stringify(whole)}`);
  const code = /^#x([0-9a-fA-F]+)$/.exec(name)?.[1] ?? /^#([0-9]+)$/.exec(name)?.[1];
  if (code !== undefined) {
    const point = name[1] === 'x' ? parseInt(code, 16) : parseInt(code, 10);
    if (point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff) || point === 0)
      throw new Error(`${whole} is no character`);
    return String.fromCodePoint(point);
  }
  if (!Object.hasOwn(ENTITIES, name)) throw new Error(`unknown entity ${whole}`);
  return ENTITIES[name];
}

// The line a place in the source lies on, counted from 1, for messages.
const lineAt = (source, index) => source.slice(0, index).split('\n').length;

// The document as a tree of {tag, attrs, children, text}: the root is "#document", each element's
// text is all its own text (between and around its children) joined.
export function parseXml(source) {
  const root = { tag: '#document', attrs: {}, children: [], text: '' };
  const stack = [root];
  const pattern =
    /<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<!DOCTYPE[^>[]*>|<!\[CDATA\[([\s\S]*?)\]\]>|<(\/?)([A-Za-z_][\w:.-]*)((?:\s+[\w:.-]+\s*=\s*(?:"[^"<]*"|'[^'<]*'))*)\s*(\/?)>|([^<]+)/y;
  for (let at = 0; at < source.length; ) {
    pattern.lastIndex = at;
    const m = pattern.exec(source);
    if (!m) throw new Error(`line ${lineAt(source, at)}: not XML the reader knows: ${JSON.stringify(source.slice(at, at + 20))}`);
    at = pattern.lastIndex;
    const top = stack[stack.length - 1];
    try {
      if (m[1] !== undefined) top.text += m[1];
      else if (m[3] !== undefined) {
        if (m[2] === '/') {
          if (top.tag !== m[3]) throw new Error(`</${m[3]}> closes <${top.tag}>`);
          stack.pop();
          continue;
        }
        const attrs = {};
        for (const a of m[4].matchAll(/([\w:.-]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g)) attrs[a[1]] = decodeEntities(a[2] ?? a[3]);
        const element = { tag: m[3], attrs, children: [], text: '' };
        top.children.push(element);
        if (m[5] !== '/') stack.push(element);
      } else if (m[6] !== undefined) top.text += decodeEntities(m[6]);
    } catch (error) {
      const place = m[6] !== undefined ? m.index + (error.at ?? 0) : m.index;
      throw new Error(`line ${lineAt(source, place)}: ${error.message}`);
    }
  }
  if (stack.length !== 1) throw new Error(`<${stack[stack.length - 1].tag}> is not closed`);
  return root;
}

export const child = (element, tag) => element.children.find((c) => c.tag === tag);
export const children = (element, tag) => element.children.filter((c) => c.tag === tag);

// Every element of that tag at or below element, in the document's order.
export function descendants(element, tag, into = []) {
  for (const c of element.children) {
    if (c.tag === tag) into.push(c);
    descendants(c, tag, into);
  }
  return into;
}
