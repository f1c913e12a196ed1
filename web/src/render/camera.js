// The drawing camera from the snapshot's view: a perspective one, or an orthographic one
// whose size is the view's half height.
import * as THREE from 'three';
/** @import { View } from '../snapshot/types.js' */

export function createCamera() {
  const perspective = new THREE.PerspectiveCamera(60, 16 / 9, 0.3, 1000);
  const orthographic = new THREE.OrthographicCamera(-1, 1, 1, -1, 0.3, 1000);

  return {
    /**
     * @param {View} view
     * @param {number} aspect width over height
     */
    place(view, aspect) {
      const camera = view.orthographic ? orthographic : perspective;
      camera.position.fromArray(view.position);
      camera.quaternion.fromArray(view.rotation);
      camera.near = view.near;
      camera.far = view.far;
      if (view.orthographic) {
        const h = view.orthographicSize;
        orthographic.top = h;
        orthographic.bottom = -h;
        orthographic.left = -h * aspect;
        orthographic.right = h * aspect;
      } else {
        perspective.fov = view.fov;
        perspective.aspect = aspect;
      }
      camera.updateProjectionMatrix();
      camera.updateMatrixWorld();
      return camera;
    },
  };
}
