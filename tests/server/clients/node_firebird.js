// Runs each call of the file that compare.pl writes through node-firebird over
// a UTF8 connection, one after the other, and prints one JSON line per call:
// {"value": text or null} or {"error": message}.
'use strict';
const fs = require('fs');
const Firebird = require('node-firebird');

const input = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const blob = (name) => Buffer.from(input.blobs[name].unit.repeat(input.blobs[name].times), 'utf8');
function value(arg) {
  if (arg === null || typeof arg !== 'object') return arg;
  if ('double' in arg) return arg.double;
  if ('timestamp' in arg) return new Date(arg.timestamp.replace(' ', 'T') + 'Z');  // TZ=UTC
  if ('repeat' in arg) return arg.repeat.repeat(arg.times);
  if ('blob' in arg) return blob(arg.blob);
  return null;
}
// A text result read as a Buffer (the driver's choice for some types) is UTF-8.
const text = (v) => (Buffer.isBuffer(v) ? v.toString('utf8') : v === null || v === undefined ? null : String(v));

const options = {
  host: process.env.VELMO_CLIENT_HOST,
  port: Number(process.env.VELMO_CLIENT_PORT),
  database: process.env.VELMO_CLIENT_DB,
  user: process.env.ISC_USER,
  password: process.env.ISC_PASSWORD,
  encoding: 'UTF8',
  lowercase_keys: true,
};

Firebird.attach(options, (err, db) => {
  if (err) {
    console.error('node-firebird could not connect: ' + err.message);
    process.exit(2);
  }
  const next = (i) => {
    if (i === input.calls.length) {
      db.detach();
      return;
    }
    const call = input.calls[i];
    db.query(call.sql, call.args.map(value), (error, rows) => {
      if (error) console.log(JSON.stringify({ error: error.message }));
      else console.log(JSON.stringify({ value: text(Object.values(rows[0])[0]) }));
      next(i + 1);
    });
  };
  next(0);
});
