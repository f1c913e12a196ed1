// ESLint for the browser shell, its tests and the site server (`npx eslint`, run by
// tools/lint.sh): the recommended rules, with each file's globals, and limits on the size of
// files and functions and on a function's branches, so no module grows back into one closure
// that does everything. Blank lines and comments do not count.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['build/**', 'node_modules/**'] },
  js.configs.recommended,
  {
    rules: {
      'max-lines': ['error', { max: 300, skipBlankLines: true, skipComments: true }],
      'max-lines-per-function': ['error', { max: 80, skipBlankLines: true, skipComments: true }],
      complexity: ['error', 12],
    },
  },
  {
    files: ['web/src/**/*.js', 'web/sw.js'],
    languageOptions: { globals: { ...globals.browser, ...globals.serviceworker } },
  },
  // The browser tests run in Node and hand functions to the page, which run there.
  {
    files: ['web/tests/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  {
    files: ['tools/**/*.mjs', 'eslint.config.js'],
    languageOptions: { globals: globals.node },
  },
  // Still over the limits (one long closure each, or a long scripted play): held to them once
  // split.
  {
    files: ['web/tests/pilot.mjs', 'web/tests/minigames.mjs', 'web/tests/levels.test.mjs'],
    rules: { 'max-lines-per-function': 'off', complexity: 'off' },
  },
];
