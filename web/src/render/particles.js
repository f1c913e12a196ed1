// The snapshot's particle systems, each a cloud of soft dots in its colour and size.
import * as THREE from 'three';
import { createPool } from './pool.js';
/** @import { Particles, View } from '../snapshot/types.js' */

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

export function createParticles(scene) {
  const dot = dotTexture();
  const clouds = createPool(scene, () => {
    const made = new THREE.Points(
      new THREE.BufferGeometry(),
      new THREE.PointsMaterial({ size: 0.3, map: dot, transparent: true, depthWrite: false }),
    );
    made.frustumCulled = false;
    return made;
  });

  return {
    /**
     * @param {Particles[]} systems
     * @param {Float32Array} all the points of every system
     * @param {View} view
     * @param {number} pixelsHigh the drawing's height in device pixels
     */
    draw(systems, all, view, pixelsHigh) {
      // Points are sized in pixels: with a perspective camera three scales them by distance; an
      // orthographic one needs the pixels per world unit worked out here.
      const pixelsPerUnit = view.orthographic ? pixelsHigh / (2 * view.orthographicSize) : 0;
      for (let i = 0; i < systems.length; i++) {
        const p = systems[i];
        const points = clouds.take(i);
        placePoints(points, all, p.first, p.count);
        points.material.color.setRGB(p.colour[0], p.colour[1], p.colour[2], THREE.SRGBColorSpace);
        points.material.opacity = p.colour[3];
        const worldSize = Math.max(p.size, 0.05) * 2;
        points.material.size = view.orthographic ? worldSize * pixelsPerUnit : worldSize;
        points.material.sizeAttenuation = !view.orthographic;
      }
      clouds.hideFrom(systems.length);
    },
  };
}
