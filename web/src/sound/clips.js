// The synthesized voice each clip the content names plays with (synths.js has them), for
// every sound that has no recording; a clip missing here plays 'blip' (synthOf). A spoken
// line (media/speech) plays instead when there is one, through a radio's narrow band when
// the clip's voice is 'radio'.
export const CLIP_SYNTHS = {
  // Vehicles and weapons.
  siren_loop: 'siren',
  engine_rev_0: 'engine',
  engine_rev_1: 'engine',
  engine_rev_2: 'engine',
  engine_rev_3: 'engine',
  engine_rev_4: 'engine',
  engine_rev_5: 'engine',
  minigun_loop: 'minigun',
  gunshot: 'minigun',
  // The radio and the dispatcher's calls.
  dispatch_call: 'radio',
  dispatch_homework: 'radio',
  radio_0: 'radio',
  radio_1: 'radio',
  radio_2: 'radio',
  radio_3: 'radio',
  radio_4: 'radio',
  // Music, the interface and the level's end.
  music_menu: 'music',
  music_gameplay: 'music',
  music_task: 'music',
  ui_click: 'click',
  jingle_complete: 'fanfare',
  jingle_fail: 'fail',
  // The rest of the levels' sounds.
  hose_spray: 'blip',
  mum_milk: 'blip',
  milk_pour: 'blip',
  crowd_murmur: 'blip',
  keypad_wrong: 'blip',
  keypad_right: 'blip',
};

export const synthOf = (clip) => (Object.hasOwn(CLIP_SYNTHS, clip) ? CLIP_SYNTHS[clip] : 'blip');
