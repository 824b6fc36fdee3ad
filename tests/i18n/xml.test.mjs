// The generators' one XML reader: what Qt's files hold is read exactly, anything else refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { child, decodeEntities, descendants, parseXml } from '../../i18n/xml.mjs';

test('entities and numeric references are read, and a decoded "&" is not read again', () => {
  for (const [escaped, text] of [
    ['&lt;b&gt; &amp; &quot;q&quot; &apos;a&apos;', `<b> & "q" 'a'`],
    ['&#1057;&#x442;&#x435;&#x43A;', 'Стек'],
    ['&#x1F600;', '\u{1F600}'],
    ['&amp;lt;', '&lt;'],
    ['no references', 'no references'],
  ])
    assert.equal(decodeEntities(escaped), text, escaped);
});

test('refuses what is no reference it knows', () => {
  for (const [escaped, message] of [
    ['&nbsp;', /unknown entity &nbsp;/],
    ['&constructor;', /unknown entity/],
    ['a & b', /starts no reference/],
    ['&amp', /starts no reference/],
    ['&#xD800;', /no character/],
    ['&#1114112;', /no character/],
    ['&#0;', /no character/],
    ['&#;', /unknown entity/],
  ])
    assert.throws(() => decodeEntities(escaped), message, escaped);
});

test('a document: declaration, doctype, comments skipped, CDATA kept as written, attributes decoded', () => {
  const doc = parseXml(
    '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS a="1 &amp; 2" b=\'&lt;\'>\n' +
      '<!-- a <comment> & all -->\n<m><s>x &gt; y</s><s/><t><![CDATA[<raw> &amp;]]> tail</t></m>\n</TS>\n',
  );
  const ts = child(doc, 'TS');
  assert.deepEqual(ts.attrs, { a: '1 & 2', b: '<' });
  const m = child(ts, 'm');
  assert.deepEqual(descendants(doc, 's').map((s) => s.text), ['x > y', '']);
  assert.equal(child(m, 't').text, '<raw> &amp; tail');
  assert.doesNotMatch(ts.text, /comment/);
});

test('refuses a document it cannot read, naming the line', () => {
  for (const [source, message] of [
    ['<a>\n<b></a>', /line 2: <\/a> closes <b>/],
    ['<a>', /<a> is not closed/],
    ['<a>\n1 < 2</a>', /line 2: not XML/],
    ['<a x="&bogus;"/>', /line 1: unknown entity &bogus;/],
    ['<a>\n\n&bogus;</a>', /line 3: unknown entity &bogus;/],
    ['<!DOCTYPE a [<!ENTITY x "y">]><a/>', /not XML/],
    ['<a>x</a></b>', /<\/b> closes <#document>/],
  ])
    assert.throws(() => parseXml(source), message, source);
});
