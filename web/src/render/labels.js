// Texts in the world: sign boards with their text on a facade or a stand (model 'sign'), and
// the labels that float over what the player must find. A canvas is painted again only when
// its text or colour changed.
import * as THREE from 'three';
import { createPool } from './pool.js';
/** @import { Mesh } from '../snapshot/types.js' */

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

function labelSprite() {
  const canvas = textCanvas(256, 64);
  const sprite = new THREE.Sprite(
    new THREE.SpriteMaterial({ map: new THREE.CanvasTexture(canvas), depthTest: true, fog: false }),
  );
  sprite.userData.canvas = canvas;
  sprite.scale.set(4, 1, 1);
  return sprite;
}

// A sign board: its text painted on the face toward the object's front.
function signBoard() {
  const canvas = textCanvas(512, 128);
  const texture = new THREE.CanvasTexture(canvas);
  texture.colorSpace = THREE.SRGBColorSpace;
  const board = new THREE.Mesh(
    new THREE.PlaneGeometry(1, 1).rotateY(Math.PI),
    new THREE.MeshStandardMaterial({ map: texture, roughness: 0.7 }),
  );
  board.userData.canvas = canvas;
  board.matrixAutoUpdate = false;
  return board;
}

export function createLabels(scene) {
  const labels = createPool(scene, labelSprite);
  const signs = createPool(scene, signBoard);
  const shift = new THREE.Matrix4();
  const size = new THREE.Matrix4();

  /**
   * @param {THREE.Mesh<THREE.PlaneGeometry, THREE.MeshStandardMaterial>} board
   * @param {Mesh} m
   */
  function placeSign(board, m) {
    const c = m.colour;
    const was = board.userData;
    if (was.label !== m.label || was.r !== c[0] || was.g !== c[1] || was.b !== c[2]) {
      const rgb = `rgb(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)})`;
      writeLabel(was.canvas, m.label, rgb, '#ffffff', 'bold 84px sans-serif');
      board.material.map.needsUpdate = true;
      Object.assign(was, { label: m.label, r: c[0], g: c[1], b: c[2] });
    }
    // On the board's front face (the engine's +z is three's -z here).
    board.matrix
      .fromArray(m.matrix)
      .multiply(shift.makeTranslation(0, 0, -(m.size[2] / 2 + 0.02)))
      .multiply(size.makeScale(m.size[0] * 0.96, m.size[1] * 0.9, 1));
  }

  /**
   * @param {THREE.Sprite} sprite
   * @param {Mesh} m
   */
  function placeLabel(sprite, m) {
    if (sprite.userData.text !== m.label) {
      writeLabel(sprite.userData.canvas, m.label, 'rgba(0,0,0,0.55)', '#fff', 'bold 30px sans-serif');
      sprite.material.map.needsUpdate = true;
      sprite.userData.text = m.label;
    }
    // Above the shape's top.
    sprite.position.set(m.matrix[12], m.matrix[13] + m.size[1] * 0.5 + 1, m.matrix[14]);
  }

  return {
    /** @param {Mesh[]} meshes */
    draw(meshes) {
      let labelCount = 0;
      let signCount = 0;
      for (let i = 0; i < meshes.length; i++) {
        const m = meshes[i];
        if (!m.label) continue;
        if (m.model === 'sign') placeSign(signs.take(signCount++), m);
        else placeLabel(labels.take(labelCount++), m);
      }
      labels.hideFrom(labelCount);
      signs.hideFrom(signCount);
    },
  };
}
