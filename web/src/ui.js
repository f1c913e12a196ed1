// The interface as DOM elements over the canvas: every widget of the snapshot at its
// rectangle in the reference canvas (ui/widgets.js, drawn by ui/painters.js), the canvas
// scaled to the window inside its safe area (ui/view.js).
import { createView } from './ui/view.js';
import { createWidgets } from './ui/widgets.js';

export { REF_WIDTH, REF_HEIGHT } from './ui/view.js';

export function createUi(layer) {
  const view = createView(layer);
  const widgets = createWidgets(layer);
  return { layout: view.layout, toReference: view.toReference, toWindow: view.toWindow, draw: widgets.draw };
}
