// ESLint for the browser shell, its tests and the site server (`npx eslint`, run by
// tools/lint.sh): the recommended rules, with each file's globals.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['build/**', 'node_modules/**'] },
  js.configs.recommended,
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
];
