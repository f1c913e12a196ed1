// Draws the snapshot's world with three.js. Everything of one kind is one instanced draw
// with a colour per instance: the primitives, each model of the kit (web/src/models), the
// shader-drawn surfaces (facades, roads, water) and each limb of the figures. Around them:
// the drawing camera, a sun with shadows, sky light, fog toward the horizon, tone mapping,
// particles, signs on facades and the few labels that float over what the player must find.
// The graphics quality the game asks for picks shadows, pixel ratio and anti-aliasing.
import * as THREE from 'three';
import { vehicleModels } from './models/vehicles.js';
import { propModels } from './models/props.js';
import { figureModels, gait, limb, strideFor, FIGURE_HEIGHT, HIP, SHOULDER } from './models/people.js';
import { SURFACES, surfaceGeometry, surfaceMaterial } from './models/surfaces.js';
import { build } from './models/kit.js';

const geometries = {
  box: new THREE.BoxGeometry(1, 1, 1),
  sphere: new THREE.SphereGeometry(0.5, 16, 12),
  // Sizes are the shape's extent on each axis, so every geometry fills a unit box.
  capsule: new THREE.CapsuleGeometry(0.5, 1, 4, 12).scale(1, 0.5, 1),
  cylinder: new THREE.CylinderGeometry(0.5, 0.5, 1, 16),
  plane: new THREE.PlaneGeometry(1, 1).rotateX(-Math.PI / 2),
};

// Top and horizon colours of the sky materials the content names; others get the first.
const SKIES = {
  sky_city: [[0.25, 0.5, 0.86], [0.8, 0.88, 0.96]],
  sky_mountains: [[0.35, 0.3, 0.62], [0.98, 0.72, 0.5]],
};
const INSTANCES_AT_FIRST = 16;
const WHITE = [1, 1, 1, 1];
// Every way WebGL is asked to draw; each call is one draw in stats().
const DRAWS = ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements'];
// Flat things neither cast shadows nor need to be drawn into the shadow map.
const NO_SHADOW = new Set(['plane', 'road', 'junction', 'pavement', 'water', 'grass', 'parking_bay', 'beacon_a',
                           'beacon_b']);

// The engine's quality levels (0..5) as what the browser draws.
const QUALITY = {
  low: { shadows: 0, pixelRatio: 0.75, fog: 0.6 },
  medium: { shadows: 1024, pixelRatio: 1.5, fog: 1 },
  high: { shadows: 2048, pixelRatio: 2, fog: 1 },
};
const qualityName = (level) => (level <= 1 ? 'low' : level <= 3 ? 'medium' : 'high');

function skyDome() {
  const material = new THREE.ShaderMaterial({
    uniforms: { top: { value: new THREE.Color() }, horizon: { value: new THREE.Color() } },
    vertexShader: 'varying float h; void main() { h = normalize(position).y; ' +
      'gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); }',
    fragmentShader: 'uniform vec3 top; uniform vec3 horizon; varying float h; ' +
      'void main() { gl_FragColor = vec4(mix(horizon, top, pow(max(h, 0.0), 0.6)), 1.0); }',
    side: THREE.BackSide, depthWrite: false, fog: false,
  });
  const dome = new THREE.Mesh(new THREE.SphereGeometry(1, 24, 12), material);
  dome.frustumCulled = false;
  return dome;
}

// A soft round dot, so particles read as flames, smoke, tracers and apples, not squares.
function dotTexture() {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 64;
  const ctx = canvas.getContext('2d');
  const g = ctx.createRadialGradient(32, 32, 0, 32, 32, 32);
  g.addColorStop(0, 'rgba(255,255,255,1)');
  g.addColorStop(0.6, 'rgba(255,255,255,0.8)');
  g.addColorStop(1, 'rgba(255,255,255,0)');
  ctx.fillStyle = g;
  ctx.fillRect(0, 0, 64, 64);
  return new THREE.CanvasTexture(canvas);
}

// Vertex colours, with the instance colour mixed in by each vertex's paint weight.
function paintMaterial() {
  const m = new THREE.MeshStandardMaterial({ vertexColors: true, roughness: 0.6, metalness: 0.05 });
  m.onBeforeCompile = (shader) => {
    shader.vertexShader = 'attribute float paint;\n' + shader.vertexShader.replace('#include <color_vertex>', `
      vColor = vec4(1.0);
      vColor.rgb *= color.rgb;
      #ifdef USE_INSTANCING_COLOR
      vColor.rgb *= mix(vec3(1.0), instanceColor.rgb, paint);
      #endif`);
  };
  m.customProgramCacheKey = () => 'paint';
  return m;
}

const blockModel = () => build((b) => b.box(0, 0.5, 0, 1, 1, 1, '#ffffff', 1), 'base');

// Every model name the scenes may give a mesh renderer: the kit's, the surfaces', the
// figures' (as figure_<kind>) and the sign boards.
export function knownModels() {
  return [...Object.keys(vehicleModels()), ...Object.keys(propModels()), 'block', 'sign', ...SURFACES,
          ...Object.keys(figureModels()).map((k) => `figure_${k}`)];
}

export function createRenderer(container) {
  let renderer = null;
  let quality = 'medium';
  let antialias = false;
  const scene = new THREE.Scene();
  scene.background = new THREE.Color(0x000000);
  scene.fog = new THREE.Fog(0xcfe0f0, 120, 420);
  const perspective = new THREE.PerspectiveCamera(60, 16 / 9, 0.3, 1000);
  const orthographic = new THREE.OrthographicCamera(-1, 1, 1, -1, 0.3, 1000);
  const ambient = new THREE.HemisphereLight(0xdfe9ff, 0x4a4236, 0.9);
  scene.add(ambient);

  // Three is told not to sort what it draws (its sort makes garbage every frame), so the page
  // keeps the order: the sky first, under everything; the solid batches by material, as the
  // sort had them; what comes and goes (labels, signs, particles, sparks) as it was added; the
  // see-through batches last, over all of that.
  const sky = skyDome();
  scene.add(sky);
  const solids = new THREE.Group();
  scene.add(solids);
  const seeThroughs = new THREE.Group();
  scene.add(seeThroughs);
  const dot = dotTexture();
  const time = { value: 0 };

  const models = { ...vehicleModels(), ...propModels(), block: blockModel() };
  const figures = figureModels();
  const surfaces = Object.fromEntries(SURFACES.map((k) => [k, { geometry: surfaceGeometry(k), material: surfaceMaterial(k, time) }]));
  const painted = paintMaterial();
  const plain = new THREE.MeshStandardMaterial({ color: 0xffffff, roughness: 0.8 });
  const seeThrough = new Map();  // alpha -> material

  const batches = [];           // every batch: { mesh, used, capacity, geometry, material, casts }
  const modelBatches = new Map();   // kit model or surface name -> batch
  const figureBatches = new Map();  // figure kind -> { torso, head, arm, leg }
  const shapeBatches = new Map();   // primitive shape -> opacity in hundredths -> batch
  const figureKinds = new Map();    // 'figure_<kind>' -> kind, or null for another model
  const lightPool = [];
  const labelPool = [];
  const signPool = [];
  const particlePool = [];
  const motion = new Map();     // path -> how the thing moved, for gaits and steering
  let width = 1;
  let height = 1;

  function makeRenderer() {
    const made = new THREE.WebGLRenderer({ antialias });
    countDraws(made.getContext());
    // Figures of a whole frame, whatever passes it draws: reset when the next frame begins.
    made.info.autoReset = false;
    made.toneMapping = THREE.ACESFilmicToneMapping;
    made.toneMappingExposure = 1.05;
    made.shadowMap.enabled = QUALITY[quality].shadows > 0;
    // The shadow map is drawn once a frame, when draw() asks, not for every render() call.
    made.shadowMap.autoUpdate = false;
    made.sortObjects = false;
    made.shadowMap.type = quality === 'high' ? THREE.PCFSoftShadowMap : THREE.PCFShadowMap;
    made.setPixelRatio(Math.min(window.devicePixelRatio || 1, QUALITY[quality].pixelRatio));
    made.setSize(width, height);
    if (renderer) {
      container.replaceChild(made.domElement, renderer.domElement);
      renderer.dispose();
    } else {
      container.appendChild(made.domElement);
    }
    renderer = made;
  }

  function setQuality(name, aa) {
    const wantsNew = aa !== antialias || !renderer;
    const shadowsChange = renderer && (QUALITY[name].shadows > 0) !== (QUALITY[quality].shadows > 0);
    quality = name;
    antialias = aa;
    if (wantsNew || shadowsChange) makeRenderer();
    renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, QUALITY[quality].pixelRatio));
    renderer.setSize(width, height);
    renderer.shadowMap.type = quality === 'high' ? THREE.PCFSoftShadowMap : THREE.PCFShadowMap;
    for (const light of lightPool) {
      if (!light.shadow) continue;
      light.castShadow = QUALITY[quality].shadows > 0;
      light.shadow.map?.dispose();
      light.shadow.map = null;
      light.shadow.mapSize.set(QUALITY[quality].shadows || 512, QUALITY[quality].shadows || 512);
    }
    // Materials compile again for the new shadow setting.
    for (const batch of batches) batch.mesh.material.needsUpdate = true;
  }

  function applyRequests(device) {
    if (!device.length) return;
    let level = null;
    let aa = antialias;
    for (const r of device) {
      if (r.kind === 'quality') level = r.number;
      else if (r.kind === 'antiAliasing') aa = r.number > 0;
    }
    if (level !== null || aa !== antialias) setQuality(level !== null ? qualityName(level) : quality, aa);
  }

  function materialFor(hundredths) {
    if (hundredths >= 100) return plain;
    if (!seeThrough.has(hundredths)) {
      seeThrough.set(hundredths, new THREE.MeshStandardMaterial({ color: 0xffffff, roughness: 0.8, transparent: true,
                                                                  opacity: hundredths / 100, depthWrite: false }));
    }
    return seeThrough.get(hundredths);
  }

  // A batch's mesh with room for `capacity` instances, keeping those it had.
  function grow(batch, capacity) {
    const mesh = new THREE.InstancedMesh(batch.geometry, batch.material, capacity);
    mesh.instanceMatrix.setUsage(THREE.DynamicDrawUsage);
    mesh.instanceColor = new THREE.InstancedBufferAttribute(new Float32Array(capacity * 3), 3);
    mesh.instanceColor.setUsage(THREE.DynamicDrawUsage);
    mesh.castShadow = batch.casts;
    mesh.receiveShadow = true;
    // Instances spread over the whole city; the batch's bounds would have to be rebuilt
    // every frame to be of any use.
    mesh.frustumCulled = false;
    if (batch.mesh) {
      mesh.instanceMatrix.array.set(batch.mesh.instanceMatrix.array);
      mesh.instanceColor.array.set(batch.mesh.instanceColor.array);
      batch.mesh.removeFromParent();
      batch.mesh.dispose();
    }
    addByMaterial(batch.material.transparent ? seeThroughs : solids, mesh);
    batch.mesh = mesh;
    batch.capacity = capacity;
  }

  // Into the group after the last mesh of a material made no later than its own.
  function addByMaterial(group, mesh) {
    group.add(mesh);
    const list = group.children;
    let i = list.length - 1;
    for (; i > 0 && list[i - 1].material.id > mesh.material.id; i--) list[i] = list[i - 1];
    list[i] = mesh;
  }

  function makeBatch(geometry, material, casts) {
    const batch = { mesh: null, used: 0, capacity: 0, geometry, material, casts };
    grow(batch, INSTANCES_AT_FIRST);
    batches.push(batch);
    return batch;
  }

  function modelBatch(name) {
    let batch = modelBatches.get(name);
    if (!batch) {
      batch = surfaces[name] ? makeBatch(surfaces[name].geometry, surfaces[name].material, false)
        : makeBatch(models[name], painted, !NO_SHADOW.has(name));
      modelBatches.set(name, batch);
    }
    return batch;
  }

  function figureBatch(kind) {
    let parts = figureBatches.get(kind);
    if (!parts) {
      const part = (name) => makeBatch(figures[kind][name], painted, true);
      parts = { torso: part('torso'), head: part('head'), arm: part('arm'), leg: part('leg') };
      figureBatches.set(kind, parts);
    }
    return parts;
  }

  function shapeBatch(shape, alpha) {
    const hundredths = alpha >= 1 ? 100 : Math.round(alpha * 100);
    let byOpacity = shapeBatches.get(shape);
    if (!byOpacity) shapeBatches.set(shape, (byOpacity = new Map()));
    let batch = byOpacity.get(hundredths);
    if (!batch) {
      batch = makeBatch(geometries[shape] || geometries.box, materialFor(hundredths),
                        shape !== 'plane' && hundredths >= 100);
      byOpacity.set(hundredths, batch);
    }
    return batch;
  }

  function figureKind(model) {
    let kind = figureKinds.get(model);
    if (kind === undefined) {
      kind = model.startsWith('figure_') && figures[model.slice(7)] ? model.slice(7) : null;
      figureKinds.set(model, kind);
    }
    return kind;
  }

  // ---- Motion, from one snapshot to the next: speed along the ground and turn rate.

  // `axis` is the matrix column of a horizontal axis that turns with the thing: local x of
  // a figure, local y (the axle) of a wheel, which its own spin leaves alone.
  function track(path, m, now, axis = 0) {
    let t = motion.get(path);
    const x = m[12], z = m[14];
    const heading = Math.atan2(m[axis], m[axis + 2]);
    if (!t) {
      t = { x, z, at: now, heading, speed: 0, turn: 0, phase: 0, steer: 0, seen: now };
      motion.set(path, t);
      return t;
    }
    const dt = now - t.at;
    if (dt > 1e-4) {
      const dist = Math.hypot(x - t.x, z - t.z);
      const speed = dt < 0.5 ? dist / dt : 0;
      t.speed += (speed - t.speed) * Math.min(1, dt * 8);
      let dh = heading - t.heading;
      dh = Math.atan2(Math.sin(dh), Math.cos(dh));
      t.turn += (dh / dt - t.turn) * Math.min(1, dt * 6);
      t.phase += (dist / strideFor(t.speed)) * Math.PI;
      t.x = x; t.z = z; t.at = now; t.heading = heading;
    }
    t.seen = now;
    return t;
  }

  function forgetStale(now) {
    if (motion.size < 512) return;
    for (const [path, t] of motion) if (now - t.seen > 5 || t.seen > now) motion.delete(path);
  }

  // ---- Meshes into batches.

  const placed = new THREE.Matrix4();
  const size = new THREE.Matrix4();
  const work = new THREE.Matrix4();
  const lift = new THREE.Matrix4();
  const lean = new THREE.Matrix4();
  const steer = new THREE.Matrix4();
  const limbMatrix = new THREE.Matrix4();
  const pose = {};
  const colour = new THREE.Color();

  // The next instance of a batch, written straight into its buffers; a full batch doubles.
  function add(batch, matrix, c, brightness = 1) {
    if (batch.used === batch.capacity) grow(batch, batch.capacity * 2);
    const i = batch.used++;
    matrix.toArray(batch.mesh.instanceMatrix.array, i * 16);
    colour.setRGB(c[0] * brightness, c[1] * brightness, c[2] * brightness, THREE.SRGBColorSpace);
    colour.toArray(batch.mesh.instanceColor.array, i * 3);
  }

  function addFigure(kind, m, now) {
    const parts = figureBatch(kind);
    const base = placed.fromArray(m.matrix);
    const k = m.size[1] / FIGURE_HEIGHT;
    base.multiply(size.makeScale(k, k, k));
    const t = track(m.path, m.matrix, now);
    const g = gait(t.speed / Math.max(k, 0.3), t.phase, now, pose);
    const body = work.copy(base).multiply(lift.makeTranslation(0, g.bounce, 0))
      .multiply(lean.makeTranslation(0, HIP.y, 0)).multiply(steer.makeRotationX(g.lean))
      .multiply(lift.makeTranslation(0, -HIP.y, 0));
    add(parts.torso, body, m.colour);
    add(parts.head, body, m.colour);
    for (let side = -1; side <= 1; side += 2) {
      add(parts.arm, limb(limbMatrix, body, side * SHOULDER.x, SHOULDER.y, g.arm * side), m.colour);
      add(parts.leg, limb(limbMatrix, base, side * HIP.x, HIP.y, g.leg * side), m.colour);
    }
  }

  function addMesh(m, now) {
    const model = m.model;
    const figure = model ? figureKind(model) : null;
    if (figure) {
      addFigure(figure, m, now);
      return;
    }
    placed.fromArray(m.matrix).multiply(size.makeScale(m.size[0], m.size[1], m.size[2]));
    if (model && surfaces[model]) {
      add(modelBatch(model), placed, m.colour);
    } else if (model && models[model]) {
      let brightness = 1;
      if (model === 'beacon_a' || model === 'beacon_b') {
        // The light bar flashes red and blue in turn while the siren objects are on.
        const on = Math.floor(now * 5) % 2 === (model === 'beacon_a' ? 0 : 1);
        brightness = on ? 2.2 : 0.15;
      } else if (model === 'wheel_front') {
        // Front wheels turn with the car's rate of turn at its speed.
        const t = track(m.path, m.matrix, now, 4);
        const angle = t.speed > 0.5 ? Math.atan((t.turn * 2.8) / t.speed) : t.steer * 0.9;
        t.steer = Math.max(-0.55, Math.min(0.55, angle));
        const x = m.matrix[12], y = m.matrix[13], z = m.matrix[14];
        placed.premultiply(lift.makeTranslation(-x, -y, -z)).premultiply(steer.makeRotationY(t.steer))
          .premultiply(lift.makeTranslation(x, y, z));
      }
      add(modelBatch(model), placed, m.colour, brightness);
    } else {
      add(shapeBatch(m.shape, m.colour[3]), placed, m.colour);
    }
  }

  function drawMeshes(meshes, now) {
    for (let i = 0; i < batches.length; i++) batches[i].used = 0;
    for (let i = 0; i < meshes.length; i++) addMesh(meshes[i], now);
    for (let i = 0; i < batches.length; i++) {
      const { mesh, used } = batches[i];
      mesh.count = used;
      mesh.visible = used > 0;
      if (!used) continue;
      mesh.instanceMatrix.needsUpdate = true;
      mesh.instanceColor.needsUpdate = true;
    }
    forgetStale(now);
  }

  function drawSky(view, snapSky) {
    const [top, horizon] = SKIES[snapSky?.name] || SKIES[snapSky?.texture] || SKIES.sky_city;
    const tint = snapSky ? snapSky.colour : WHITE;
    sky.material.uniforms.top.value.setRGB(top[0] * tint[0], top[1] * tint[1], top[2] * tint[2]);
    sky.material.uniforms.horizon.value.setRGB(horizon[0] * tint[0], horizon[1] * tint[1], horizon[2] * tint[2]);
    scene.background.copy(sky.material.uniforms.horizon.value);
    scene.fog.color.copy(sky.material.uniforms.horizon.value);
    // Far enough that the city is clear, near enough that the horizon melts into the sky.
    scene.fog.near = Math.min(view.far * 0.25, 160) * QUALITY[quality].fog;
    scene.fog.far = Math.min(view.far * 0.9, 520) * QUALITY[quality].fog;
    // Inside the far plane, centred on the eye, so it is always all around.
    sky.position.fromArray(view.position);
    sky.scale.setScalar(view.far * 0.9);
  }

  function textCanvas(w, h) {
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    return canvas;
  }

  function writeLabel(canvas, text, background, foreground, font) {
    const ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = background;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = foreground;
    ctx.font = font;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(text, canvas.width / 2, canvas.height / 2 + 2, canvas.width - 12);
  }

  function pooled(pool, i, make) {
    while (pool.length <= i) {
      const item = make();
      pool.push(item);
      scene.add(item);
    }
    pool[i].visible = true;
    return pool[i];
  }

  function hideFrom(pool, count) {
    for (let i = count; i < pool.length; i++) pool[i].visible = false;
  }

  function labelSprite() {
    const canvas = textCanvas(256, 64);
    const sprite = new THREE.Sprite(new THREE.SpriteMaterial({ map: new THREE.CanvasTexture(canvas), depthTest: true, fog: false }));
    sprite.userData.canvas = canvas;
    sprite.scale.set(4, 1, 1);
    return sprite;
  }

  // A sign board: its text painted on the face toward the object's front.
  function signBoard() {
    const canvas = textCanvas(512, 128);
    const texture = new THREE.CanvasTexture(canvas);
    texture.colorSpace = THREE.SRGBColorSpace;
    const board = new THREE.Mesh(new THREE.PlaneGeometry(1, 1).rotateY(Math.PI),
      new THREE.MeshStandardMaterial({ map: texture, roughness: 0.7 }));
    board.userData.canvas = canvas;
    board.matrixAutoUpdate = false;
    return board;
  }

  function drawLabels(meshes) {
    let labels = 0;
    let signs = 0;
    for (let i = 0; i < meshes.length; i++) {
      const m = meshes[i];
      if (!m.label) continue;
      if (m.model === 'sign') {
        const board = pooled(signPool, signs++, signBoard);
        const c = m.colour;
        const was = board.userData;
        if (was.label !== m.label || was.r !== c[0] || was.g !== c[1] || was.b !== c[2]) {
          const rgb = `rgb(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)})`;
          writeLabel(was.canvas, m.label, rgb, '#ffffff', 'bold 84px sans-serif');
          board.material.map.needsUpdate = true;
          Object.assign(was, { label: m.label, r: c[0], g: c[1], b: c[2] });
        }
        // On the board's front face (the engine's +z is three's -z here).
        board.matrix.fromArray(m.matrix).multiply(lift.makeTranslation(0, 0, -(m.size[2] / 2 + 0.02)))
          .multiply(size.makeScale(m.size[0] * 0.96, m.size[1] * 0.9, 1));
        continue;
      }
      const sprite = pooled(labelPool, labels++, labelSprite);
      if (sprite.userData.text !== m.label) {
        writeLabel(sprite.userData.canvas, m.label, 'rgba(0,0,0,0.55)', '#fff', 'bold 30px sans-serif');
        sprite.material.map.needsUpdate = true;
        sprite.userData.text = m.label;
      }
      // Above the shape's top.
      sprite.position.set(m.matrix[12], m.matrix[13] + m.size[1] * 0.5 + 1, m.matrix[14]);
    }
    hideFrom(labelPool, labels);
    hideFrom(signPool, signs);
  }

  const focus = new THREE.Vector3();
  const forward = new THREE.Vector3();
  function drawLights(lights, camera) {
    let suns = 0;
    for (let i = 0; i < lights.length; i++) {
      const l = lights[i];
      let light = lightPool[i];
      if (!light || light.userData.type !== l.type) {
        if (light) scene.remove(light);
        light = l.type === 'directional' ? new THREE.DirectionalLight() : new THREE.PointLight();
        light.userData.type = l.type;
        if (light.target) scene.add(light.target);
        if (l.type === 'directional') {
          const s = QUALITY[quality].shadows;
          light.shadow.mapSize.set(s || 512, s || 512);
          Object.assign(light.shadow.camera, { left: -45, right: 45, top: 45, bottom: -45, near: 1, far: 260 });
          light.shadow.camera.updateProjectionMatrix();
          light.shadow.bias = -0.0005;
          light.shadow.normalBias = 0.04;
        }
        scene.add(light);
        lightPool[i] = light;
      }
      light.visible = true;
      light.color.setRGB(l.colour[0], l.colour[1], l.colour[2]);
      if (l.type === 'directional') {
        light.intensity = l.intensity * 2.2;
        // The first sun casts the shadows, over the ground in front of the eye.
        light.castShadow = suns++ === 0 && QUALITY[quality].shadows > 0;
        forward.set(0, 0, -1).applyQuaternion(camera.quaternion);
        focus.copy(camera.position).addScaledVector(forward, 28);
        focus.y = 0;
        light.target.position.copy(focus);
        light.position.set(focus.x - l.forward[0] * 120, focus.y - l.forward[1] * 120, focus.z - l.forward[2] * 120);
      } else {
        light.intensity = l.intensity * 20;
        light.position.fromArray(l.position);
        light.distance = l.range;
      }
    }
    hideFrom(lightPool, lights.length);
  }

  function particleCloud() {
    const made = new THREE.Points(new THREE.BufferGeometry(),
      new THREE.PointsMaterial({ size: 0.3, map: dot, transparent: true, depthWrite: false }));
    made.frustumCulled = false;
    return made;
  }

  // The cloud's points from the snapshot's, into a buffer kept while they fit.
  function placePoints(cloud, all, first, count) {
    let positions = cloud.geometry.getAttribute('position');
    if (!positions || positions.count < count) {
      cloud.geometry.dispose();
      cloud.geometry = new THREE.BufferGeometry();
      positions = new THREE.BufferAttribute(new Float32Array(Math.max(64, count * 2) * 3), 3);
      positions.setUsage(THREE.DynamicDrawUsage);
      cloud.geometry.setAttribute('position', positions);
    }
    const from = first * 3;
    for (let k = 0; k < count * 3; k++) positions.array[k] = all[from + k];
    positions.needsUpdate = true;
    cloud.geometry.setDrawRange(0, count);
  }

  function drawParticles(systems, all, view) {
    // Points are sized in pixels: with a perspective camera three scales them by distance; an
    // orthographic one needs the pixels per world unit worked out here.
    const pixelsPerUnit = view.orthographic ? height * renderer.getPixelRatio() / (2 * view.orthographicSize) : 0;
    for (let i = 0; i < systems.length; i++) {
      const p = systems[i];
      const points = pooled(particlePool, i, particleCloud);
      placePoints(points, all, p.first, p.count);
      points.material.color.setRGB(p.colour[0], p.colour[1], p.colour[2], THREE.SRGBColorSpace);
      points.material.opacity = p.colour[3];
      const worldSize = Math.max(p.size, 0.05) * 2;
      points.material.size = view.orthographic ? worldSize * pixelsPerUnit : worldSize;
      points.material.sizeAttenuation = !view.orthographic;
    }
    hideFrom(particlePool, systems.length);
  }

  // The numbers the projection was last made from: it is made again only when one changes.
  const projected = { camera: null, near: NaN, far: NaN, size: NaN, aspect: NaN };
  function placeCamera(view) {
    const camera = view.orthographic ? orthographic : perspective;
    camera.position.fromArray(view.position);
    camera.quaternion.fromArray(view.rotation);
    // Its world matrix follows in render().
    const size = view.orthographic ? view.orthographicSize : view.fov;
    const aspect = width / height;
    const p = projected;
    if (p.camera === camera && p.near === view.near && p.far === view.far && p.size === size && p.aspect === aspect) {
      return camera;
    }
    Object.assign(p, { camera, near: view.near, far: view.far, size, aspect });
    camera.near = view.near;
    camera.far = view.far;
    if (view.orthographic) {
      camera.top = size;
      camera.bottom = -size;
      camera.left = -size * aspect;
      camera.right = size * aspect;
    } else {
      camera.fov = size;
      camera.aspect = aspect;
    }
    camera.updateProjectionMatrix();
    return camera;
  }

  // WebGL's draws counted as they are asked for, whoever asks: the shadow pass and every
  // other pass of a frame are in the figure.
  let draws = 0;
  function countDraws(gl) {
    for (const name of DRAWS) {
      const original = gl[name];
      if (!original) continue;
      gl[name] = (a, b, c, d, e) => {
        draws += 1;
        return original.call(gl, a, b, c, d, e);
      };
    }
  }

  makeRenderer();
  const last = { drawCalls: 0, triangles: 0 };
  // The frame before is complete once the next begins.
  function frameBegins() {
    last.drawCalls = draws;
    last.triangles = renderer.info.render.triangles;
    draws = 0;
    renderer.info.reset();
  }

  return {
    resize(w, h) {
      width = Math.max(w, 1);
      height = Math.max(h, 1);
      renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, QUALITY[quality].pixelRatio));
      renderer.setSize(width, height);
    },
    draw(snap) {
      frameBegins();
      applyRequests(snap.device);
      if (!snap.camera || !snap.camera.present) {
        renderer.setClearColor(0x000000);
        renderer.clear();
        return;
      }
      const now = snap.time;
      time.value = now;
      const camera = placeCamera(snap.camera);
      drawSky(snap.camera, snap.sky);
      drawMeshes(snap.meshes, now);
      drawLabels(snap.meshes);
      drawLights(snap.lights, camera);
      drawParticles(snap.particles, snap.points, snap.camera);
      // Whatever was added since stays under the see-through batches.
      if (scene.children[scene.children.length - 1] !== seeThroughs) scene.add(seeThroughs);
      renderer.shadowMap.needsUpdate = true;
      renderer.render(scene, camera);
    },
    // The last drawn frame: every WebGL draw of all its passes, and the triangles.
    stats: () => last,
    quality: () => ({ quality, antialias }),
    // As the game's quality buttons would: high with anti-aliasing, the others without.
    setQuality: (name) => { if (QUALITY[name]) setQuality(name, name === 'high'); },
    info: () => renderer.info,
    // For what the page adds to the world (the effects' sparks).
    three: () => ({ scene }),
  };
}
