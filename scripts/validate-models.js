// Runs the Khronos glTF validator over every .glb and .gltf below a folder
// and fails when any file has an error (warnings and hints are printed only).
//   node scripts/validate-models.js assets/Resources/Models
'use strict';
const fs = require('fs');
const path = require('path');

let validator;
try {
    validator = require(path.join(__dirname, 'npm', 'node_modules', 'gltf-validator'));
} catch (e) {
    console.error('gltf-validator is not installed: run scripts/install-npm.sh');
    process.exit(2);
}

function modelFiles(folder) {
    return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
        const file = path.join(folder, entry.name);
        if (entry.isDirectory()) return modelFiles(file);
        return /\.(glb|gltf)$/.test(entry.name) ? [file] : [];
    }).sort();
}

async function main(folder) {
    const files = modelFiles(folder);
    let failed = 0;
    for (const file of files) {
        const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
            uri: path.basename(file),
            externalResourceFunction: () => Promise.reject(new Error('external resources are not used')),
        });
        const { numErrors, numWarnings, messages } = report.issues;
        if (numErrors > 0) failed += 1;
        for (const m of messages.filter((m) => m.severity <= 1)) {
            console.log(`${file}: ${m.severity === 0 ? 'error' : 'warning'} ${m.code} at ${m.pointer || '-'}: ${m.message}`);
        }
        if (numErrors === 0 && numWarnings === 0) continue;
    }
    if (files.length === 0) {
        console.error(`no models below ${folder}`);
        process.exit(1);
    }
    console.log(`${files.length - failed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}

main(process.argv[2] || 'assets/Resources/Models');
