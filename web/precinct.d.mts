// The game's WebAssembly module as the page sees it: what web/CMakeLists.txt exports of it
// (cwrap for the C API of web/main.cpp, the heap's views) and the two exports the page calls
// every frame without a wrapper.
export interface PrecinctModule {
  cwrap(name: string, returns: 'number' | 'string' | null, args: ('number' | 'string')[]): (...args: any[]) => any;
  HEAPU8: Uint8Array;
  HEAP32: Int32Array;
  HEAPU32: Uint32Array;
  HEAPF32: Float32Array;
  HEAPF64: Float64Array;
  _precinct_step(count: number): void;
  // The address of the snapshot's directory, 0 before the game started.
  _precinct_snapshot(): number;
  // The address of the route's progress (web/main.cpp), 0 before the game started.
  _precinct_route_progress(): number;
}

export default function createPrecinct(): Promise<PrecinctModule>;
