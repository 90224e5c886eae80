// The page as a screen reader reads it, from Chromium's accessibility tree: the window an application, the roles,
// names and descriptions of its parts, one polite live region that says what a press or a take changed in the
// labels, the error box as an alert dialog described by its message, and a focus ring a keyboard user can see.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import {engine, keyName} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, findGroup, cellPoint} from './board.mjs';

const skip = engine === 'chromium' ? false : 'reads the accessibility tree over Chromium\'s CDP';
const session = pageSession('PLIMSA_TEST_PAGE');

// The tree's nodes that a screen reader meets (ignored ones left out), each as role, name, description and the
// properties asked for.
async function readTree(page) {
  const cdp = await page.createCDPSession();
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((node) => !node.ignored).map((node) => {
    const property = (name) => node.properties?.find((p) => p.name === name)?.value.value;
    return {role: node.role?.value, name: node.name?.value ?? '', description: node.description?.value ?? '',
            live: property('live'), atomic: property('atomic'), keys: property('keyshortcuts')};
  });
}

function find(tree, role, name) {
  const found = tree.find((node) => node.role === role && (name === undefined || node.name === name));
  assert.ok(found, `no ${role} ${name ?? ''} in ${JSON.stringify(tree.map((n) => `${n.role}:${n.name}`))}`);
  return found;
}

// What the design gives each part, as the tree must show it.
const Parts = [
  {role: 'application', name: 'ゲーム\u3000プリムサ'},
  {role: 'image', name: '盤面', description: /^マークの並ぶ盤。/},
  {role: 'group', name: '操作パネル'},
  {role: 'radiogroup', name: 'サイズ'},
  {role: 'radiogroup', name: 'マーク数'},
  {role: 'radiogroup', name: '１つだけ'},
  {role: 'button', name: '開始\u3000B', keys: 'Alt+B'},
  {role: 'button', name: '取る P', keys: 'Alt+P'},
  {role: 'button', name: '終了 X', keys: 'Alt+X'},
  {role: 'status', name: '選んだかたまりの個数 個', live: 'off'},
  {role: 'status', name: '選んだかたまりを取ると入る点 点', live: 'off'},
  {role: 'status', name: '合計点 点', live: 'off'},
  // The announcer: a plain live container (widgets/aria.js says why it is not a status).
  {role: 'generic', name: '', live: 'polite', atomic: true},
];

test('every part of the window has the role, name and description a screen reader expects', {skip}, async () => {
  const page = await session.open();
  const tree = await readTree(page);
  for (const part of Parts) {
    const node = find(tree, part.role, part.name);
    if (part.description) assert.match(node.description, part.description, part.name);
    // A region that is not live has no live property in Chromium's tree.
    const shown = {...node, live: node.live ?? 'off'};
    for (const key of ['live', 'atomic', 'keys'])
      if (part[key] !== undefined) assert.equal(shown[key], part[key], `${part.name}: ${key}`);
  }
  assert.equal(tree.filter((node) => node.role === 'radio').length, 3 + 3 + 2);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The live region's text, what a screen reader says when it changes, and how often it changed.
function announced(page) {
  return page.evaluate(() => ({text: document.querySelector('.announcer').textContent, changes: window.mutations}));
}

test('a press announces the count and the price, a take the total, once each; nothing else is announced', {skip},
     async () => {
  const page = await session.open();
  await page.evaluate(() => {
    window.mutations = 0;
    new MutationObserver(() => { window.mutations += 1; })
      .observe(document.querySelector('.announcer'), {subtree: true, childList: true, characterData: true});
  });
  const board = await readBoard(page);
  const {x, y, group} = findGroup(board.marks, 2);
  const point = await cellPoint(page, x, y);
  await page.mouse.click(point.x, point.y);
  const price = (group.length - 1) ** 2;
  assert.deepEqual(await announced(page), {text: `${group.length}個、${price}点`, changes: 1});
  // The same press again changes no label: nothing to announce.
  await page.mouse.click(point.x, point.y);
  assert.equal((await announced(page)).changes, 1);
  await page.keyboard.press('KeyP');
  assert.deepEqual(await announced(page), {text: `合計 ${price}点`, changes: 2});
  const labels = await page.$$eval('.label', (all) => all.map((label) => label.textContent.trim()));
  assert.deepEqual(labels, [`${group.length}個`, `${price}点`, `${price}点`]);
  // Each label's name follows what it shows.
  const tree = await readTree(page);
  for (const name of [`選んだかたまりの個数 ${group.length}個`, `選んだかたまりを取ると入る点 ${price}点`, `合計点 ${price}点`])
    find(tree, 'status', name);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the error box is an alert dialog named by its caption and described by its message', {skip}, async () => {
  const page = await session.open();
  await page.evaluate(() => Module._plimsa_web_test_set_cell(0, 5, 1));
  const point = await cellPoint(page, 0, 5);
  await page.mouse.click(point.x, point.y);
  const message = await page.$eval('dialog .message', (m) => m.textContent);
  const box = find(await readTree(page), 'alertdialog');
  assert.equal(box.name, await page.$eval('dialog .title', (t) => t.textContent));
  assert.equal(box.description, message);
  await page.keyboard.press(keyName('Enter'));
  await page.close();
});

test('the focused button shows a ring two pixels wide to the keyboard', {skip}, async () => {
  const page = await session.open();
  // From 開始, focused first, to the next control and back, by the keyboard.
  await page.keyboard.press('Tab');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const ring = await page.evaluate(() => {
    const button = document.activeElement;
    return button instanceof HTMLButtonElement ? getComputedStyle(button).outlineWidth : null;
  });
  assert.equal(ring, '2px');
  await page.close();
});
