// Events between the application's pages through the event family: two listeners of
// the main page, and a window the page opened, whose page the table admits no
// built-in command.
const espera = (ms) => new Promise((r) => setTimeout(r, ms));

export async function ejecutar(t) {
  const ipc = t.ipc;
  const a = [];
  const b = [];
  const dejarA = await ipc.listen('aviso', (e) => a.push(e));
  await ipc.listen('aviso', (e) => b.push(e));
  await ipc.listen('otro', (e) => b.push(e));

  await ipc.emit('aviso', { n: 1, texto: 'ñandú «1» — </script>\u2028' });
  await espera(200);
  t.igual(a.map((e) => e.payload), [{ n: 1, texto: 'ñandú «1» — </script>\u2028' }], 'emit llega al primero');
  t.igual(b.map((e) => [e.event, e.payload]), [['aviso', { n: 1, texto: 'ñandú «1» — </script>\u2028' }]],
    'emit llega al segundo, y solo con su evento');
  t.ok(a[0] && b[0] && a[0].id !== b[0].id, 'cada escucha tiene su número');

  await ipc.emitTo('main', 'aviso', 2);
  await ipc.emitTo('otra-ventana', 'aviso', 3);
  await ipc.emit('aviso');
  await espera(200);
  t.igual(a.map((e) => e.payload), [{ n: 1, texto: 'ñandú «1» — </script>\u2028' }, 2, null],
    'emit_to llega solo a su destino; sin carga llega null');

  await dejarA();
  await ipc.emit('aviso', 4);
  await espera(200);
  t.igual(a.length, 3, 'unlisten detiene la entrega');
  t.igual(b.slice(-1)[0].payload, 4, 'el otro escucha sigue');

  await t.rechaza(ipc.invoke('plugin:event|listen', { event: 'a b', handler: 1 }),
    'invalid args for command plugin:event|listen: event names may hold only letters, digits, "-", "/", ":" and "_", and not be empty',
    'nombre de evento no válido');
  await t.rechaza(ipc.invoke('plugin:event|listen', { event: 'a', handler: -1 }),
    'invalid args for command plugin:event|listen: handler must be a whole number of 0 or more', 'número no válido');
  await t.rechaza(ipc.invoke('plugin:event|emit_to', { event: 'a' }),
    'invalid args for command plugin:event|emit_to: target must be a string', 'emit_to sin destino');

  // A window the page opened: its calls come from it, and it may call no built-in command.
  const w = window.open('', '_blank', 'width=200,height=100');
  t.ok(w !== null, 'window.open da una ventana');
  if (!w) return;
  w.document.open();
  w.document.write('<!DOCTYPE html><title>Documento</title><p>hola</p>');
  w.document.close();
  await espera(300);
  const suyo = w.__KELVARA_IPC__;
  t.ok(Boolean(suyo), 'la ventana nueva tiene el puente');
  if (suyo) {
    const remitente = await suyo.invoke('e2e_remitente', {});
    t.igual(remitente.ventana, 'emergente-0', 'sus llamadas vienen de su propia ventana');
    await t.rechaza(suyo.listen('aviso', () => {}), 'command plugin:event|listen not allowed',
      'la ventana nueva no puede escuchar');
    await t.rechaza(suyo.emit('aviso', 5), 'command plugin:event|emit not allowed', 'ni emitir');
    await t.rechaza(suyo.invoke('plugin:window|title', {}), 'command plugin:window|title not allowed',
      'ni leer su título');
    await espera(200);
    t.igual(b.slice(-1)[0].payload, 4, 'nada de la ventana nueva llegó');
  }
  t.igual(await ipc.invoke('plugin:window|get_all_windows'), ['emergente-0', 'main'], 'dos ventanas');
  w.close();
  await espera(300);
  t.igual(await ipc.invoke('plugin:window|get_all_windows'), ['main'], 'la ventana cerrada se fue');

  t.igual(await ipc.invoke('plugin:webview|internal_toggle_devtools'), null, 'abre el inspector');
  await espera(300);
  t.igual(await ipc.invoke('plugin:webview|internal_toggle_devtools'), null, 'cierra el inspector');
}
