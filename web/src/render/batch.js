// One instanced draw: a geometry and a material with a matrix and a colour per instance,
// written straight into the mesh's buffers. Made with room for a few; a full batch doubles.
import * as THREE from 'three';

const INSTANCES_AT_FIRST = 16;

// Into the group after the last mesh of a material made no later than its own: three draws
// in the page's order (it is told not to sort), and the batches keep the order its sort gave.
function addByMaterial(group, mesh) {
  group.add(mesh);
  const list = group.children;
  let i = list.length - 1;
  for (; i > 0 && list[i - 1].material.id > mesh.material.id; i--) list[i] = list[i - 1];
  list[i] = mesh;
}

export class Batch {
  // `group` is where its mesh is drawn among the others (render/batches.js).
  constructor(group, geometry, material, casts) {
    this.group = group;
    this.geometry = geometry;
    this.material = material;
    this.casts = casts;
    this.mesh = null;
    this.used = 0;
    this.capacity = 0;
    this.colour = new THREE.Color();
    this.grow(INSTANCES_AT_FIRST);
  }

  // A mesh with room for `capacity` instances, keeping those it had.
  grow(capacity) {
    const mesh = new THREE.InstancedMesh(this.geometry, this.material, capacity);
    mesh.instanceMatrix.setUsage(THREE.DynamicDrawUsage);
    mesh.instanceColor = new THREE.InstancedBufferAttribute(new Float32Array(capacity * 3), 3);
    mesh.instanceColor.setUsage(THREE.DynamicDrawUsage);
    mesh.castShadow = this.casts;
    mesh.receiveShadow = true;
    // Instances spread over the whole city; the batch's bounds would have to be rebuilt
    // every frame to be of any use.
    mesh.frustumCulled = false;
    if (this.mesh) {
      mesh.instanceMatrix.array.set(this.mesh.instanceMatrix.array);
      mesh.instanceColor.array.set(this.mesh.instanceColor.array);
      this.mesh.removeFromParent();
      this.mesh.dispose();
    }
    addByMaterial(this.group, mesh);
    this.mesh = mesh;
    this.capacity = capacity;
  }

  // The next instance: its matrix, and its colour (sRGB, 0..1) times `brightness`.
  add(matrix, c, brightness = 1) {
    if (this.used === this.capacity) this.grow(this.capacity * 2);
    const i = this.used++;
    matrix.toArray(this.mesh.instanceMatrix.array, i * 16);
    this.colour.setRGB(c[0] * brightness, c[1] * brightness, c[2] * brightness, THREE.SRGBColorSpace);
    this.colour.toArray(this.mesh.instanceColor.array, i * 3);
  }

  // Draws the instances added since the count was last reset, and no more.
  finish() {
    const { mesh, used } = this;
    mesh.count = used;
    mesh.visible = used > 0;
    if (!used) return;
    mesh.instanceMatrix.needsUpdate = true;
    mesh.instanceColor.needsUpdate = true;
  }
}
