// The drawing camera from the snapshot's view: a perspective one, or an orthographic one
// whose size is the view's half height. Its projection is made again only when the numbers
// it is made from change.
import * as THREE from 'three';
/** @import { View } from '../snapshot/types.js' */

export function createCamera() {
  const perspective = new THREE.PerspectiveCamera(60, 16 / 9, 0.3, 1000);
  const orthographic = new THREE.OrthographicCamera(-1, 1, 1, -1, 0.3, 1000);
  // The numbers the projection was last made from.
  const projected = { camera: null, near: NaN, far: NaN, size: NaN, aspect: NaN };

  function project(camera, view, size, aspect) {
    camera.near = view.near;
    camera.far = view.far;
    if (view.orthographic) {
      orthographic.top = size;
      orthographic.bottom = -size;
      orthographic.left = -size * aspect;
      orthographic.right = size * aspect;
    } else {
      perspective.fov = size;
      perspective.aspect = aspect;
    }
    camera.updateProjectionMatrix();
  }

  return {
    /**
     * @param {View} view
     * @param {number} aspect width over height
     */
    place(view, aspect) {
      const camera = view.orthographic ? orthographic : perspective;
      camera.position.fromArray(view.position);
      camera.quaternion.fromArray(view.rotation);
      // Its world matrix follows in render().
      const size = view.orthographic ? view.orthographicSize : view.fov;
      const p = projected;
      if (p.camera === camera && p.near === view.near && p.far === view.far && p.size === size && p.aspect === aspect) {
        return camera;
      }
      Object.assign(p, { camera, near: view.near, far: view.far, size, aspect });
      project(camera, view, size, aspect);
      return camera;
    },
  };
}
