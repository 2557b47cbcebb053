// Runs a list of implode/explode jobs through node-pkware in one process.
// Usage: node oraculo_dcl.mjs <node-pkware folder> <job file>
// Each job line: "implode <in> <out> <ascii|binary> <small|medium|large>" or "explode <in> <out>".
// Prints "OK <out>" or "FAIL <out> <reason>" per job.
import { createReadStream, createWriteStream, readFileSync } from 'node:fs';
import { pipeline } from 'node:stream/promises';
import { pathToFileURL } from 'node:url';

const pk = await import(pathToFileURL(process.argv[2] + '/dist/index.js').href);
const tipos = { ascii: pk.Compression.Ascii, binary: pk.Compression.Binary };
const tamanos = { small: pk.DictionarySize.Small, medium: pk.DictionarySize.Medium, large: pk.DictionarySize.Large };
for (const linea of readFileSync(process.argv[3], 'utf8').split('\n')) {
  const [op, entrada, salida, tipo, tamano] = linea.trim().split(' ');
  if (!op) continue;
  try {
    const paso = op === 'implode' ? pk.implode(tipos[tipo], tamanos[tamano]) : pk.explode();
    await pipeline(createReadStream(entrada), pk.stream.through(paso), createWriteStream(salida));
    console.log('OK ' + salida);
  } catch (e) {
    console.log('FAIL ' + salida + ' ' + String(e && e.message ? e.message : e).replace(/\n/g, ' '));
  }
}
