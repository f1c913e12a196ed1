// The snapshot's shape as the page reads it: what engine/host/FlatSnapshot.h writes each
// frame (through web/main.cpp's directory), read in place by snapshot/reader.js. Vectors are
// views of the module's memory, valid until the next snapshot; points, rotations and
// matrices are already in three.js's frame (the engine's z mirrored). Types only: the page's
// modules name them in their JSDoc, and `tsc --checkJs` (tools/lint.sh) holds every reader
// to them.

/**
 * A camera's view: the main camera's, or an inset's.
 * @typedef {object} View
 * @property {boolean} present false when no camera draws
 * @property {Float32Array} position x, y, z
 * @property {Float32Array} rotation a quaternion x, y, z, w
 * @property {number} fov vertical, in degrees
 * @property {number} near
 * @property {number} far
 * @property {boolean} orthographic
 * @property {number} orthographicSize half the view's height, in metres
 * @property {Float32Array} viewport origin x, y and size x, y as fractions of the screen
 */

/**
 * What the player controls.
 * @typedef {object} Focus
 * @property {string} path
 * @property {Float32Array} position
 * @property {Float32Array} forward
 * @property {boolean} vehicle
 * @property {number} kmh its speed, whatever it is
 * @property {number | undefined} speedKmh its speed when it is a vehicle
 */

/**
 * @typedef {object} Sky
 * @property {string} name
 * @property {string} texture
 * @property {Float32Array} colour r, g, b, a
 */

/**
 * A shape or model to draw.
 * @typedef {object} Mesh
 * @property {Float32Array} matrix column-major, 16 numbers
 * @property {Float32Array} colour r, g, b, a
 * @property {Float32Array} size the extent on each axis
 * @property {'box' | 'sphere' | 'capsule' | 'cylinder' | 'plane'} shape
 * @property {string} path
 * @property {string} model '' for a primitive
 * @property {string} label '' for none
 * @property {string} texture
 */

/**
 * @typedef {object} Light
 * @property {'directional' | 'point' | 'spot'} type
 * @property {Float32Array} colour
 * @property {number} intensity
 * @property {number} range
 * @property {Float32Array} position
 * @property {Float32Array} forward
 */

/**
 * Something the player must reach or stop, for the minimap and the hits.
 * @typedef {object} Target
 * @property {string} path
 * @property {Float32Array} position
 * @property {number} priority
 * @property {number} bars its health as written, -1 when it has no bars
 * @property {number | undefined} health 0..1, undefined when it has no bars
 */

/**
 * A particle system: its points are Snapshot.points[3 * first, 3 * (first + count)).
 * @typedef {object} Particles
 * @property {string} path
 * @property {Float32Array} colour
 * @property {number} size
 * @property {number} first
 * @property {number} count
 */

/**
 * An element of the interface, in the 720-high reference canvas.
 * @typedef {object} Widget
 * @property {'image' | 'text' | 'slider' | 'input' | 'joystick'} kind
 * @property {string} path
 * @property {Float32Array} rect min x, min y, max x, max y
 * @property {Float32Array} colour
 * @property {string | undefined} sprite
 * @property {boolean} filled
 * @property {string} fillMethod
 * @property {number} fillAmount
 * @property {string | undefined} text
 * @property {number} fontSize
 * @property {string | undefined} alignment
 * @property {number} value
 * @property {Float32Array} stick x, y
 * @property {number} radius
 * @property {boolean} interactable
 * @property {boolean} outlined
 * @property {Float32Array} outlineColour
 * @property {Float32Array} outlineDistance x, y
 * @property {() => Int32Array} record a copy of the record's words
 * @property {(copy: Int32Array) => boolean} changed whether it differs from `copy`, which then takes its words
 */

/**
 * A playing sound source.
 * @typedef {object} Sound
 * @property {string} path
 * @property {string} clip
 * @property {number} volume
 * @property {boolean} loop
 * @property {number} time seconds into the clip
 */

/**
 * Something the game asks of the device or of the adverts.
 * @typedef {object} Request
 * @property {string} kind one of the layout's deviceKinds or adKinds
 * @property {string} text
 * @property {number} number
 */

/**
 * One frame of the game, as the page draws, plays and hands it on.
 * @typedef {object} Snapshot
 * @property {number} frame
 * @property {number} time the game's seconds
 * @property {number} timeScale
 * @property {boolean} paused
 * @property {number} scene the build index of the scene playing, -1 before the first
 * @property {number} listenerVolume
 * @property {View} camera
 * @property {View[]} insets
 * @property {Focus | null} focus
 * @property {Sky | null} sky
 * @property {Target[]} targets
 * @property {Mesh[]} meshes
 * @property {Light[]} lights
 * @property {Particles[]} particles
 * @property {Float32Array} points x, y, z of every particle system's points
 * @property {Widget[]} widgets
 * @property {Sound[]} sounds
 * @property {readonly Request[]} device
 * @property {readonly Request[]} ads
 */

/**
 * Where a record's fields are (FlatSnapshot::layout()): its size and each field's offset, in
 * 32-bit words.
 * @typedef {{ words: number, time: number, frame: number, timeScale: number, paused: number, scene: number,
 *   listenerVolume: number, camera: number, focus: number, sky: number }} HeaderLayout
 * @typedef {{ words: number, present: number, position: number, rotation: number, fieldOfView: number,
 *   nearClip: number, farClip: number, orthographic: number, orthographicSize: number, viewport: number }} ViewLayout
 * @typedef {{ words: number, present: number, path: number, position: number, forward: number, vehicle: number,
 *   speedKmh: number }} FocusLayout
 * @typedef {{ words: number, present: number, name: number, texture: number, colour: number }} SkyLayout
 * @typedef {{ words: number, matrix: number, colour: number, size: number, shape: number, path: number,
 *   model: number, label: number, texture: number }} RenderableLayout
 * @typedef {{ words: number, type: number, colour: number, intensity: number, range: number, position: number,
 *   forward: number }} LightLayout
 * @typedef {{ words: number, path: number, position: number, priority: number, health: number }} TargetLayout
 * @typedef {{ words: number, path: number, colour: number, size: number, first: number, count: number }}
 *   ParticlesLayout
 * @typedef {{ words: number, kind: number, path: number, rect: number, colour: number, sprite: number,
 *   filled: number, fillMethod: number, fill: number, text: number, fontSize: number, alignment: number,
 *   value: number, stick: number, radius: number, interactable: number, outline: number, outlineColour: number,
 *   outlineDistance: number }} WidgetLayout
 * @typedef {{ words: number, path: number, clip: number, volume: number, loop: number, time: number }} SoundLayout
 * @typedef {{ words: number, kind: number, text: number, number: number }} RequestLayout
 */

/**
 * How to read the snapshot's records: FlatSnapshot::layout() with web/main.cpp's directory.
 * @typedef {object} Layout
 * @property {string[]} directory the names of the directory's entries, in order
 * @property {HeaderLayout} header
 * @property {ViewLayout} view
 * @property {FocusLayout} focus
 * @property {SkyLayout} sky
 * @property {RenderableLayout} renderable
 * @property {LightLayout} light
 * @property {TargetLayout} target
 * @property {ParticlesLayout} particles
 * @property {WidgetLayout} widget
 * @property {SoundLayout} sound
 * @property {RequestLayout} request
 * @property {string[]} shapes
 * @property {string[]} lightTypes
 * @property {string[]} widgetKinds
 * @property {string[]} deviceKinds
 * @property {string[]} adKinds
 */

export {};
