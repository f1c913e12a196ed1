// From the ground (the snapshot's x and z) to the map canvas's pixels, for the map camera's
// view: north up, the view's position in the middle, its orthographic size half the height.
export function createTransform(canvas) {
  return {
    centreX: 0,
    centreZ: 0,
    perMetre: 1,
    pixel: 1, // canvas pixels to one of the interface's, for widths and sizes of marks
    // Centred on the view, for a frame `placedHeight` high in the interface's canvas.
    aim(view, placedHeight) {
      this.centreX = view.position[0];
      this.centreZ = view.position[2];
      this.perMetre = canvas.height / (2 * view.orthographicSize);
      this.pixel = canvas.height / placedHeight;
    },
    x(x) {
      return canvas.width / 2 + (x - this.centreX) * this.perMetre;
    },
    y(z) {
      return canvas.height / 2 + (z - this.centreZ) * this.perMetre;
    },
  };
}
