// Draws the snapshot's world with three.js: primitives with shared geometries and
// materials, the drawing camera, lights, particles, the sky colour and building labels.
import * as THREE from 'three';

const geometries = {
  box: new THREE.BoxGeometry(1, 1, 1),
  sphere: new THREE.SphereGeometry(0.5, 16, 12),
  // Sizes are the shape's extent on each axis, so every geometry fills a unit box.
  capsule: new THREE.CapsuleGeometry(0.5, 1, 4, 12).scale(1, 0.5, 1),
  cylinder: new THREE.CylinderGeometry(0.5, 0.5, 1, 16),
  plane: new THREE.PlaneGeometry(1, 1).rotateX(-Math.PI / 2),
};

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

  const materials = new Map();  // one per colour
  const meshPool = [];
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

  const size = new THREE.Matrix4();
  function drawMeshes(meshes) {
    meshes.forEach((m, i) => {
      const mesh = pooled(meshPool, i, () => {
        const made = new THREE.Mesh(geometries.box);
        made.matrixAutoUpdate = false;
        return made;
      });
      mesh.geometry = geometries[m.shape] || geometries.box;
      mesh.material = materialFor(m.colour);
      mesh.matrix.fromArray(m.matrix).multiply(size.makeScale(m.size[0], m.size[1], m.size[2]));
      mesh.matrixWorldNeedsUpdate = true;
    });
    hideFrom(meshPool, meshes.length);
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
      const points = pooled(particlePool, i, () =>
        new THREE.Points(new THREE.BufferGeometry(), new THREE.PointsMaterial({ size: 0.3 })));
      points.geometry.setAttribute('position', new THREE.Float32BufferAttribute(p.points, 3));
      points.material.color.setRGB(p.colour[0], p.colour[1], p.colour[2]);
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
      scene.background.setRGB(...(snap.sky ? snap.sky.colour.slice(0, 3) : [0.45, 0.62, 0.85]));
      drawMeshes(snap.meshes);
      drawLabels(snap.meshes);
      drawLights(snap.lights);
      drawParticles(snap.particles);
      renderer.render(scene, placeCamera(snap.camera));
    },
    info: () => renderer.info,
  };
}
