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
  dome.renderOrder = -1;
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

  const sky = skyDome();
  scene.add(sky);
  const dot = dotTexture();
  const time = { value: 0 };

  const models = { ...vehicleModels(), ...propModels(), block: blockModel() };
  const figures = figureModels();
  const surfaces = Object.fromEntries(SURFACES.map((k) => [k, { geometry: surfaceGeometry(k), material: surfaceMaterial(k, time) }]));
  const painted = paintMaterial();
  const plain = new THREE.MeshStandardMaterial({ color: 0xffffff, roughness: 0.8 });
  const seeThrough = new Map();  // alpha -> material

  const batches = new Map();    // kind key -> { mesh, used }
  const lightPool = [];
  const labelPool = [];
  const signPool = [];
  const particlePool = [];
  const motion = new Map();     // path -> how the thing moved, for gaits and steering
  let width = 1;
  let height = 1;

  function makeRenderer() {
    const made = new THREE.WebGLRenderer({ antialias });
    made.toneMapping = THREE.ACESFilmicToneMapping;
    made.toneMappingExposure = 1.05;
    made.shadowMap.enabled = QUALITY[quality].shadows > 0;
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
    for (const batch of batches.values()) batch.mesh.material.needsUpdate = true;
  }

  function applyRequests(device) {
    let level = null;
    let aa = antialias;
    for (const r of device) {
      if (r.kind === 'quality') level = r.number;
      else if (r.kind === 'antiAliasing') aa = r.number > 0;
    }
    if (level !== null || aa !== antialias) setQuality(level !== null ? qualityName(level) : quality, aa);
  }

  function materialFor(alpha) {
    if (alpha >= 1) return plain;
    const key = alpha.toFixed(2);
    if (!seeThrough.has(key)) {
      seeThrough.set(key, new THREE.MeshStandardMaterial({ color: 0xffffff, roughness: 0.8, transparent: true,
                                                           opacity: alpha, depthWrite: false }));
    }
    return seeThrough.get(key);
  }

  // What a kind is drawn with: [geometry, material, casts shadows].
  function kindOf(key) {
    const [kind, name, part] = key.split('|');
    if (kind === 'surface') return [surfaces[name].geometry, surfaces[name].material, false];
    if (kind === 'model') return [models[name], painted, !NO_SHADOW.has(name)];
    if (kind === 'figure') return [figures[name][part], painted, true];
    return [geometries[name] || geometries.box, materialFor(Number(part)), name !== 'plane' && Number(part) >= 1];
  }

  // A batch grows (doubling) when a frame has more instances of its kind than it holds.
  function batchFor(key, wanted) {
    let batch = batches.get(key);
    if (!batch || batch.mesh.instanceMatrix.count < wanted) {
      let capacity = batch ? batch.mesh.instanceMatrix.count : INSTANCES_AT_FIRST;
      while (capacity < wanted) capacity *= 2;
      if (batch) {
        scene.remove(batch.mesh);
        batch.mesh.dispose();
      }
      const [geometry, material, casts] = kindOf(key);
      const mesh = new THREE.InstancedMesh(geometry, material, capacity);
      mesh.instanceMatrix.setUsage(THREE.DynamicDrawUsage);
      mesh.instanceColor = new THREE.InstancedBufferAttribute(new Float32Array(capacity * 3), 3);
      mesh.instanceColor.setUsage(THREE.DynamicDrawUsage);
      mesh.castShadow = casts;
      mesh.receiveShadow = true;
      // Instances spread over the whole city; the batch's bounds would have to be rebuilt
      // every frame to be of any use.
      mesh.frustumCulled = false;
      if (material.transparent) mesh.renderOrder = 1;
      scene.add(mesh);
      batch = { mesh, used: 0, list: [] };
      batches.set(key, batch);
    }
    return batch;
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
  const colour = new THREE.Color();

  function add(key, matrix, c, brightness = 1) {
    let batch = batches.get(key);
    if (!batch) batch = batchFor(key, 1);
    batch.list.push(matrix.clone(), c[0] * brightness, c[1] * brightness, c[2] * brightness);
  }

  function addFigure(kind, m, now) {
    const base = placed.fromArray(m.matrix);
    const k = m.size[1] / FIGURE_HEIGHT;
    base.multiply(size.makeScale(k, k, k));
    const t = track(m.path, m.matrix, now);
    const g = gait(t.speed / Math.max(k, 0.3), t.phase, now);
    const body = work.copy(base).multiply(lift.makeTranslation(0, g.bounce, 0))
      .multiply(lean.makeTranslation(0, HIP.y, 0)).multiply(steer.makeRotationX(g.lean))
      .multiply(lift.makeTranslation(0, -HIP.y, 0));
    add(`figure|${kind}|torso`, body, m.colour);
    add(`figure|${kind}|head`, body, m.colour);
    const limbMatrix = new THREE.Matrix4();
    for (const side of [-1, 1]) {
      add(`figure|${kind}|arm`, limb(limbMatrix, body, side * SHOULDER.x, SHOULDER.y, g.arm * side), m.colour);
      add(`figure|${kind}|leg`, limb(limbMatrix, base, side * HIP.x, HIP.y, g.leg * side), m.colour);
    }
  }

  function addMesh(m, now) {
    const model = m.model;
    if (model && model.startsWith('figure_') && figures[model.slice(7)]) {
      addFigure(model.slice(7), m, now);
      return;
    }
    placed.fromArray(m.matrix).multiply(size.makeScale(m.size[0], m.size[1], m.size[2]));
    if (model && surfaces[model]) {
      add(`surface|${model}`, placed, m.colour);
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
      add(`model|${model}`, placed, m.colour, brightness);
    } else {
      add(`shape|${m.shape}|${m.colour[3] >= 1 ? 1 : m.colour[3].toFixed(2)}`, placed, m.colour);
    }
  }

  function drawMeshes(meshes, now) {
    for (const batch of batches.values()) batch.list.length = 0;
    for (const m of meshes) addMesh(m, now);
    for (const [key, batch] of batches) {
      const count = batch.list.length / 4;
      const b = count > batch.mesh.instanceMatrix.count ? batchFor(key, count) : batch;
      if (b !== batch) b.list = batch.list;
      for (let i = 0; i < count; i++) {
        b.mesh.setMatrixAt(i, b.list[i * 4]);
        b.mesh.setColorAt(i, colour.setRGB(b.list[i * 4 + 1], b.list[i * 4 + 2], b.list[i * 4 + 3], THREE.SRGBColorSpace));
      }
      b.mesh.count = count;
      b.mesh.visible = count > 0;
      b.mesh.instanceMatrix.needsUpdate = true;
      b.mesh.instanceColor.needsUpdate = true;
    }
    forgetStale(now);
  }

  function drawSky(view, snapSky) {
    const [top, horizon] = SKIES[snapSky?.name] || SKIES[snapSky?.texture] || SKIES.sky_city;
    const tint = snapSky ? snapSky.colour : [1, 1, 1, 1];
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
    for (const m of meshes) {
      if (!m.label) continue;
      if (m.model === 'sign') {
        const board = pooled(signPool, signs++, signBoard);
        const key = `${m.label}|${m.colour.join(',')}`;
        if (board.userData.key !== key) {
          const c = m.colour.map((v) => Math.round(v * 255));
          writeLabel(board.userData.canvas, m.label, `rgb(${c[0]},${c[1]},${c[2]})`, '#ffffff', 'bold 84px sans-serif');
          board.material.map.needsUpdate = true;
          board.userData.key = key;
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
    lights.forEach((l, i) => {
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
        light.shadow.camera.updateProjectionMatrix();
      } else {
        light.intensity = l.intensity * 20;
        light.position.fromArray(l.position);
        light.distance = l.range;
      }
    });
    hideFrom(lightPool, lights.length);
  }

  function drawParticles(systems, camera, view) {
    // Points are sized in pixels: with a perspective camera three scales them by distance; an
    // orthographic one needs the pixels per world unit worked out here.
    const pixelsPerUnit = view.orthographic ? height * renderer.getPixelRatio() / (2 * view.orthographicSize) : 0;
    systems.forEach((p, i) => {
      const points = pooled(particlePool, i, () => {
        const made = new THREE.Points(new THREE.BufferGeometry(),
          new THREE.PointsMaterial({ size: 0.3, map: dot, transparent: true, depthWrite: false }));
        made.frustumCulled = false;
        return made;
      });
      points.geometry.setAttribute('position', new THREE.Float32BufferAttribute(p.points, 3));
      points.material.color.setRGB(p.colour[0], p.colour[1], p.colour[2], THREE.SRGBColorSpace);
      points.material.opacity = p.colour[3];
      const worldSize = Math.max(p.size, 0.05) * 2;
      points.material.size = view.orthographic ? worldSize * pixelsPerUnit : worldSize;
      points.material.sizeAttenuation = !view.orthographic;
    });
    hideFrom(particlePool, systems.length);
  }

  function placeCamera(view) {
    const camera = view.orthographic ? orthographic : perspective;
    camera.position.fromArray(view.position);
    camera.quaternion.fromArray(view.rotation);
    camera.near = view.near;
    camera.far = view.far;
    if (view.orthographic) {
      const h = view.orthographicSize;
      camera.top = h;
      camera.bottom = -h;
      camera.left = -h * (width / height);
      camera.right = h * (width / height);
    } else {
      camera.fov = view.fov;
      camera.aspect = width / height;
    }
    camera.updateProjectionMatrix();
    camera.updateMatrixWorld();
    return camera;
  }

  makeRenderer();
  let last = { drawCalls: 0, triangles: 0 };

  return {
    resize(w, h) {
      width = Math.max(w, 1);
      height = Math.max(h, 1);
      renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, QUALITY[quality].pixelRatio));
      renderer.setSize(width, height);
    },
    draw(snap) {
      applyRequests(snap.device || []);
      if (!snap.camera || !snap.camera.present) {
        renderer.setClearColor(0x000000);
        renderer.clear();
        last = { drawCalls: 0, triangles: 0 };
        return;
      }
      const now = snap.time;
      time.value = now;
      const camera = placeCamera(snap.camera);
      drawSky(snap.camera, snap.sky);
      drawMeshes(snap.meshes, now);
      drawLabels(snap.meshes);
      drawLights(snap.lights, camera);
      drawParticles(snap.particles, camera, snap.camera);
      renderer.render(scene, camera);
      last = { drawCalls: renderer.info.render.calls, triangles: renderer.info.render.triangles };
    },
    // The last drawn frame: draw calls (the shadow pass included) and triangles.
    stats: () => last,
    quality: () => ({ quality, antialias }),
    // As the game's quality buttons would: high with anti-aliasing, the others without.
    setQuality: (name) => { if (QUALITY[name]) setQuality(name, name === 'high'); },
    info: () => renderer.info,
    // For a second view of the same world (the mini-map).
    three: () => ({ gl: renderer, scene, sky }),
  };
}
