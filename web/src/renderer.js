// Draws the snapshot's world with three.js: primitives with shared geometries and
// materials, one instanced draw per shape and colour, the drawing camera, the scene's
// lights, particles, a sky dome chosen by the sky material, and building labels.
import * as THREE from 'three';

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
  sky_city: [[0.23, 0.47, 0.85], [0.78, 0.87, 0.96]],
  sky_mountains: [[0.35, 0.3, 0.62], [0.98, 0.72, 0.5]],
};
const INSTANCES_AT_FIRST = 16;

function skyDome() {
  const material = new THREE.ShaderMaterial({
    uniforms: { top: { value: new THREE.Color() }, horizon: { value: new THREE.Color() } },
    vertexShader: 'varying float h; void main() { h = normalize(position).y; ' +
      'gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); }',
    fragmentShader: 'uniform vec3 top; uniform vec3 horizon; varying float h; ' +
      'void main() { gl_FragColor = vec4(mix(horizon, top, pow(max(h, 0.0), 0.6)), 1.0); }',
    side: THREE.BackSide, depthWrite: false,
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

export function createRenderer(container) {
  const renderer = new THREE.WebGLRenderer({ antialias: true });
  renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, 2));
  container.appendChild(renderer.domElement);

  const scene = new THREE.Scene();
  scene.background = new THREE.Color(0x000000);
  const perspective = new THREE.PerspectiveCamera(60, 16 / 9, 0.3, 1000);
  const orthographic = new THREE.OrthographicCamera(-1, 1, 1, -1, 0.3, 1000);
  const ambient = new THREE.HemisphereLight(0xdde6ff, 0x403830, 0.8);
  scene.add(ambient);

  const sky = skyDome();
  scene.add(sky);
  const dot = dotTexture();

  const materials = new Map();  // one per colour
  const batches = new Map();    // shape|colour -> { mesh, used }
  const lightPool = [];
  const labelPool = [];
  const particlePool = [];
  let width = 1;
  let height = 1;

  function materialFor(c) {
    const key = c.map((v) => v.toFixed(3)).join(',');
    let m = materials.get(key);
    if (!m) {
      m = new THREE.MeshStandardMaterial({ color: new THREE.Color(c[0], c[1], c[2]), roughness: 0.8,
                                           transparent: c[3] < 1, opacity: c[3] });
      materials.set(key, m);
    }
    return m;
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

  // Every mesh of one shape and colour is one instance of the same draw; a batch grows
  // (doubling) when a frame has more of them than it holds.
  function batchFor(shape, colour, wanted) {
    const key = `${shape}|${colour.map((v) => v.toFixed(3)).join(',')}`;
    let batch = batches.get(key);
    if (!batch || batch.mesh.instanceMatrix.count < wanted) {
      let capacity = batch ? batch.mesh.instanceMatrix.count : INSTANCES_AT_FIRST;
      while (capacity < wanted) capacity *= 2;
      if (batch) {
        scene.remove(batch.mesh);
        batch.mesh.dispose();
      }
      const mesh = new THREE.InstancedMesh(geometries[shape] || geometries.box, materialFor(colour), capacity);
      mesh.instanceMatrix.setUsage(THREE.DynamicDrawUsage);
      // Instances spread over the whole city; the batch's bounds would have to be rebuilt
      // every frame to be of any use.
      mesh.frustumCulled = false;
      scene.add(mesh);
      batch = { mesh, used: 0 };
      batches.set(key, batch);
    }
    return batch;
  }

  const placed = new THREE.Matrix4();
  const size = new THREE.Matrix4();
  function drawMeshes(meshes) {
    const groups = new Map();
    for (const m of meshes) {
      const key = `${m.shape}|${m.colour.join(',')}`;
      if (!groups.has(key)) groups.set(key, []);
      groups.get(key).push(m);
    }
    for (const batch of batches.values()) batch.used = 0;
    for (const group of groups.values()) {
      const batch = batchFor(group[0].shape, group[0].colour, group.length);
      group.forEach((m, i) => {
        placed.fromArray(m.matrix).multiply(size.makeScale(m.size[0], m.size[1], m.size[2]));
        batch.mesh.setMatrixAt(i, placed);
      });
      batch.used = group.length;
    }
    for (const batch of batches.values()) {
      batch.mesh.count = batch.used;
      batch.mesh.visible = batch.used > 0;
      batch.mesh.instanceMatrix.needsUpdate = true;
    }
  }

  function drawSky(view, snapSky) {
    const [top, horizon] = SKIES[snapSky?.name] || SKIES[snapSky?.texture] || SKIES.sky_city;
    const tint = snapSky ? snapSky.colour : [1, 1, 1, 1];
    sky.material.uniforms.top.value.setRGB(top[0] * tint[0], top[1] * tint[1], top[2] * tint[2]);
    sky.material.uniforms.horizon.value.setRGB(horizon[0] * tint[0], horizon[1] * tint[1], horizon[2] * tint[2]);
    scene.background.copy(sky.material.uniforms.horizon.value);
    // Inside the far plane, centred on the eye, so it is always all around.
    sky.position.fromArray(view.position);
    sky.scale.setScalar(view.far * 0.9);
  }

  function labelSprite() {
    const canvas = document.createElement('canvas');
    canvas.width = 256;
    canvas.height = 64;
    const sprite = new THREE.Sprite(new THREE.SpriteMaterial({ map: new THREE.CanvasTexture(canvas), depthTest: true }));
    sprite.userData.canvas = canvas;
    sprite.scale.set(4, 1, 1);
    return sprite;
  }

  function drawLabels(meshes) {
    let n = 0;
    for (const m of meshes) {
      if (!m.label) continue;
      const sprite = pooled(labelPool, n++, labelSprite);
      if (sprite.userData.text !== m.label) {
        const ctx = sprite.userData.canvas.getContext('2d');
        ctx.clearRect(0, 0, 256, 64);
        ctx.fillStyle = 'rgba(0,0,0,0.55)';
        ctx.fillRect(0, 0, 256, 64);
        ctx.fillStyle = '#fff';
        ctx.font = 'bold 30px sans-serif';
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        ctx.fillText(m.label, 128, 32, 248);
        sprite.material.map.needsUpdate = true;
        sprite.userData.text = m.label;
      }
      // Above the shape's top.
      sprite.position.set(m.matrix[12], m.matrix[13] + m.size[1] * 0.5 + 1, m.matrix[14]);
    }
    hideFrom(labelPool, n);
  }

  function drawLights(lights) {
    lights.forEach((l, i) => {
      let light = lightPool[i];
      if (!light || light.userData.type !== l.type) {
        if (light) scene.remove(light);
        light = l.type === 'directional' ? new THREE.DirectionalLight() : new THREE.PointLight();
        light.userData.type = l.type;
        if (light.target) scene.add(light.target);
        scene.add(light);
        lightPool[i] = light;
      }
      light.visible = true;
      light.color.setRGB(l.colour[0], l.colour[1], l.colour[2]);
      light.intensity = l.intensity * (l.type === 'directional' ? 2 : 20);
      light.position.fromArray(l.position);
      if (l.type === 'directional') {
        light.position.set(l.position[0] - l.forward[0] * 50, l.position[1] - l.forward[1] * 50,
                           l.position[2] - l.forward[2] * 50);
        light.target.position.fromArray(l.position);
      } else {
        light.distance = l.range;
      }
    });
    hideFrom(lightPool, lights.length);
  }

  function drawParticles(systems) {
    systems.forEach((p, i) => {
      const points = pooled(particlePool, i, () => {
        const made = new THREE.Points(new THREE.BufferGeometry(),
          new THREE.PointsMaterial({ size: 0.3, map: dot, transparent: true, depthWrite: false }));
        made.frustumCulled = false;
        return made;
      });
      points.geometry.setAttribute('position', new THREE.Float32BufferAttribute(p.points, 3));
      points.material.color.setRGB(p.colour[0], p.colour[1], p.colour[2]);
      points.material.opacity = p.colour[3];
      points.material.size = Math.max(p.size, 0.05) * 2;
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
    return camera;
  }

  return {
    resize(w, h) {
      width = Math.max(w, 1);
      height = Math.max(h, 1);
      renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, 2));
      renderer.setSize(width, height);
    },
    draw(snap) {
      if (!snap.camera || !snap.camera.present) {
        renderer.setClearColor(0x000000);
        renderer.clear();
        return;
      }
      drawSky(snap.camera, snap.sky);
      drawMeshes(snap.meshes);
      drawLabels(snap.meshes);
      drawLights(snap.lights);
      drawParticles(snap.particles);
      renderer.render(scene, placeCamera(snap.camera));
    },
    info: () => renderer.info,
    // For a second view of the same world (the mini-map).
    three: () => ({ gl: renderer, scene, sky }),
  };
}
