// Times calls through the bridge against bare POSTs to a scheme handler that only reads
// the body, in the same run, and hands the figures to the program.
const ipc = window.__KELVARA_IPC__;
const PISO = 'piso://banco/leer';
const MB = 1024 * 1024;

function mediana(valores) {
  const v = [...valores].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

async function medir(veces, fn) {
  const tiempos = [];
  for (let i = 0; i < veces; i++) {
    const t0 = performance.now();
    await fn();
    tiempos.push(performance.now() - t0);
  }
  return mediana(tiempos);
}

async function postPiso(cuerpo) {
  const r = await fetch(PISO, { method: 'POST', body: cuerpo });
  return r.text();
}

async function principal() {
  const grande = new Uint8Array(50 * MB);
  for (let i = 0; i < grande.length; i += 4096) grande[i] = i & 0xff;
  const repeticiones = 7;
  const seguidas = 1000;

  await postPiso(grande);
  await ipc.invoke('banco_crudo', grande);
  const pisoGrande = await medir(repeticiones, () => postPiso(grande));
  const puenteGrande = await medir(repeticiones, () => ipc.invoke('banco_crudo', grande));

  for (let i = 0; i < 50; i++) { await postPiso('{}'); await ipc.invoke('banco_json', { i }); }
  const pisoChicas = await medir(3, async () => { for (let i = 0; i < seguidas; i++) await postPiso('{"i":' + i + '}'); });
  const puenteChicas = await medir(3, async () => { for (let i = 0; i < seguidas; i++) await ipc.invoke('banco_json', { i }); });
  // Measured beside the bare round trips, before the large buffers below are in play.
  const carpeta = '/tmp/kelvara-bridge-bench/escritura';
  const existeChicas = await medir(3, async () => {
    for (let i = 0; i < seguidas; i++) await ipc.invoke('carpeta_existe', { carpeta, nombre: 'kelvara-banco.kelvara' });
  });

  // The command authority's cost: the same own-command calls decided by it and by the
  // bridge's earlier fixed rule, alternated so that drift falls on both alike.
  // Twenty blocks of 100 calls each way; each figure is the sum of its ten fastest blocks.
  const antes = [];
  const conAutoridad = [];
  const bloque = async () => { for (let i = 0; i < 100; i++) await ipc.invoke('banco_json', { i }); };
  for (let vuelta = 0; vuelta < 20; vuelta++) {
    // Which way goes first changes every round.
    for (const activa of vuelta % 2 ? [true, false] : [false, true]) {
      await ipc.invoke('banco_autoridad', { activa });
      (activa ? conAutoridad : antes).push(await medir(1, bloque));
    }
  }
  await ipc.invoke('banco_autoridad', { activa: true });
  const diezMejores = (v) => [...v].sort((a, b) => a - b).slice(0, 10).reduce((x, y) => x + y, 0);
  const integradas = await medir(3, async () => {
    for (let i = 0; i < seguidas; i++) await ipc.invoke('plugin:app|name', {});
  });

  // The host's own backup write.
  const encabezados = { headers: { carpeta: encodeURIComponent(carpeta), nombre: 'kelvara-banco.kelvara' } };
  await ipc.invoke('carpeta_escribir', grande, encabezados);
  const discos = [];
  for (let i = 0; i < repeticiones; i++) discos.push(await ipc.invoke('banco_escritura_propia', grande));
  const escribirGrande = await medir(repeticiones, () => ipc.invoke('carpeta_escribir', grande, encabezados));

  await ipc.invoke('banco_resultado', {
    piso_50mb_ms: pisoGrande, puente_50mb_ms: puenteGrande,
    piso_1000_ms: pisoChicas, puente_1000_ms: puenteChicas,
    disco_50mb_ms: mediana(discos), escribir_50mb_ms: escribirGrande, existe_1000_ms: existeChicas,
    antes_1000_ms: diezMejores(antes), autoridad_1000_ms: diezMejores(conAutoridad), integradas_1000_ms: integradas,
  });
}

principal().catch((e) => ipc.invoke('banco_resultado', { error: String(e) }));
