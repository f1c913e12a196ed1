// What the page adds to the window: its parts for the tests and the dev tools (main.js).
interface Window {
  precinct: any;
}
