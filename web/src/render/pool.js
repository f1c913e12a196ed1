// Scene objects kept from frame to frame and shown as many as a frame needs: the labels, signs
// and particle clouds (the lights keep their own, as a light is made again when its type changes).
export function createPool(scene, make) {
  const items = [];
  return {
    items,
    // Item `i`, made (and added to the scene) when the pool is short of it, and shown.
    take(i) {
      while (items.length <= i) {
        const item = make();
        items.push(item);
        scene.add(item);
      }
      items[i].visible = true;
      return items[i];
    },
    // Hides the items from `count` on.
    hideFrom(count) {
      for (let i = count; i < items.length; i++) items[i].visible = false;
    },
  };
}
