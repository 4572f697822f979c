"use strict";
// Shortens a script for the page: every byte of the single file is downloaded and parsed before
// the page is usable. Names a script shares with the page's others are global and kept; only the
// names inside its functions are shortened.
// Usage: node minify.js SCRIPT_IN SCRIPT_OUT

const fs = require("fs");
const { minify } = require("terser");

const [input, output] = process.argv.slice(2);
minify(fs.readFileSync(input, "utf8"), { ecma: 2020, compress: true, mangle: true })
  .then((result) => fs.writeFileSync(output, result.code))
  .catch((error) => {
    console.error(`${input}: ${error.message}`);
    process.exit(1);
  });
