// Every sound the scenes name has its own voice in the page, so a new clip does not play as
// a stray blip unnoticed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { CLIP_SYNTHS } from '../src/sound/clips.js';

// The components' fields that name clips: one clip or a list of them.
const CLIP_FIELDS = {
  AudioSource: ['clip'],
  SoundManager_Script: ['mmSound', 'gpSound', 'buttonClick', 'levelFail', 'levelComplete'],
  Gameplay_Script_Handler: ['RadioSounds', 'BackgroundSounds'],
};

function clipsOf(object, out) {
  for (const component of object.components ?? []) {
    for (const field of CLIP_FIELDS[component.type] ?? []) out.push(...[component[field] ?? []].flat());
  }
  for (const child of object.children ?? []) clipsOf(child, out);
  return out;
}

test('every clip the scenes name has a voice in sound/clips.js', () => {
  const scenes = fileURLToPath(new URL('../../content/scenes', import.meta.url));
  const named = new Set();
  for (const file of readdirSync(scenes)) {
    const scene = JSON.parse(readFileSync(`${scenes}/${file}`, 'utf8'));
    for (const root of scene.objects) for (const clip of clipsOf(root, [])) named.add(clip);
  }
  assert.ok(named.has('siren_loop') && named.has('ui_click') && named.has('radio_0'), [...named].join(' '));
  assert.deepEqual(
    [...named].filter((clip) => !Object.hasOwn(CLIP_SYNTHS, clip)),
    [],
  );
});
