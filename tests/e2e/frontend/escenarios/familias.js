// The framework's built-in families in the real program's main window. What the page
// measures of its window goes to a file that the driver's checker compares with what
// the X server reports; the checker then closes the window.
const trabajo = '/tmp/kelvara-e2e/trabajo';
const espera = (ms) => new Promise((r) => setTimeout(r, ms));

async function hasta(condicion, ms = 10000) {
  const fin = Date.now() + ms;
  while (Date.now() < fin) {
    if (await condicion()) return true;
    await espera(100);
  }
  return false;
}

function esRectangulo(v) {
  return v && Number.isInteger(v.x) && Number.isInteger(v.y);
}

function esMonitor(m) {
  return m && m.size && m.size.width === 1920 && m.size.height === 1080 && m.scaleFactor === 1 &&
    m.position.x === 0 && m.position.y === 0 && m.workArea && m.workArea.size.width > 0;
}

export async function ejecutar(t) {
  const ipc = t.ipc;
  const v = (orden, args = {}) => ipc.invoke('plugin:window|' + orden, args);

  // app
  t.igual(await ipc.invoke('plugin:app|name'), 'Kelvara', 'app: name');
  t.igual(await ipc.invoke('plugin:app|version'), '1.0.8', 'app: version');
  t.igual(await ipc.invoke('plugin:app|identifier'), 'mx.wendrosoft.kelvara', 'app: identifier');
  t.igual(await ipc.invoke('plugin:app|supports_multiple_windows'), true, 'app: supports_multiple_windows');
  t.igual(await ipc.invoke('plugin:app|bundle_type'), null, 'app: bundle_type de una copia suelta');
  t.ok(/^\d+\.\d+\.\d+/.test(await ipc.invoke('plugin:app|framework_version')), 'app: framework_version');
  await t.rechaza(ipc.invoke('plugin:app|register_listener', { event: 'onResume', handler: 1 }),
    'unknown app event onResume: this platform has no app-level events', 'app: register_listener');
  await t.rechaza(ipc.invoke('plugin:app|exit'), 'command plugin:app|exit not allowed', 'app: exit no se admite');

  // path
  const datos = await ipc.invoke('plugin:path|resolve_directory', { directory: 'app_data' });
  t.ok(datos.endsWith('/xdg_data_home/mx.wendrosoft.kelvara'), 'path: app_data bajo el identificador: ' + datos);
  t.ok((await ipc.invoke('plugin:path|resolve_directory', { directory: 'app_log', path: 'x.log' }))
    .endsWith('/xdg_data_home/mx.wendrosoft.kelvara/logs/x.log'), 'path: app_log con ruta');
  await t.rechaza(ipc.invoke('plugin:path|resolve_directory', { directory: 'documents' }),
    'this system has no documents folder', 'path: carpeta que el sistema no tiene');
  t.igual(await ipc.invoke('plugin:path|join', { paths: ['/tmp', 'a', '..', 'b'] }), '/tmp/b', 'path: join');

  // webview
  t.igual(await ipc.invoke('plugin:webview|get_all_webviews'), [{ label: 'main', windowLabel: 'main' }],
    'webview: get_all_webviews');
  t.igual(await v('get_all_windows'), ['main'], 'window: get_all_windows');

  // window: maximised by the program; the toggle restores and maximises again.
  t.ok(await hasta(() => v('is_maximized')), 'window: is_maximized');
  await v('internal_toggle_maximize');
  t.ok(await hasta(async () => !(await v('is_maximized'))), 'window: internal_toggle_maximize restaura');
  t.ok(await hasta(async () => (await v('inner_size')).width === 1366), 'window: tamaño restaurado 1366');
  await v('internal_toggle_maximize');
  t.ok(await hasta(() => v('is_maximized')), 'window: internal_toggle_maximize maximiza');
  await espera(500);

  const banderas = {
    is_fullscreen: false, is_minimized: false, is_decorated: true, is_resizable: true, is_maximizable: true,
    is_minimizable: true, is_closable: true, is_visible: true, is_enabled: true, is_always_on_top: false,
  };
  for (const [orden, esperado] of Object.entries(banderas)) t.igual(await v(orden), esperado, 'window: ' + orden);
  t.igual(typeof (await v('is_focused')), 'boolean', 'window: is_focused');
  t.igual(await v('scale_factor'), 1, 'window: scale_factor');
  t.ok(['light', 'dark'].includes(await v('theme')), 'window: theme');
  t.ok(esRectangulo(await v('cursor_position')), 'window: cursor_position');
  t.ok(esMonitor(await v('current_monitor')), 'window: current_monitor');
  t.ok(esMonitor(await v('primary_monitor')), 'window: primary_monitor');
  const monitores = await v('available_monitors');
  t.ok(monitores.length === 1 && esMonitor(monitores[0]), 'window: available_monitors');
  t.ok(esMonitor(await v('monitor_from_point', { x: 1919, y: 5 })), 'window: monitor_from_point dentro');
  t.igual(await v('monitor_from_point', { x: 1920, y: 5 }), null, 'window: monitor_from_point fuera');
  await t.rechaza(v('activity_name'), 'activity_name is available only on Android', 'window: activity_name');
  await t.rechaza(v('scene_identifier'), 'scene_identifier is available only on iOS', 'window: scene_identifier');
  await t.rechaza(v('title', { label: 'impresion-0' }), 'window not found: impresion-0', 'window: etiqueta ajena');
  await t.rechaza(v('set_title', { title: 'x' }), 'command plugin:window|set_title not allowed',
    'window: set_title no se admite');

  const medida = {
    title: await v('title'),
    innerSize: await v('inner_size'),
    innerPosition: await v('inner_position'),
    outerSize: await v('outer_size'),
    outerPosition: await v('outer_position'),
    webviewSize: await ipc.invoke('plugin:webview|webview_size'),
    webviewPosition: await ipc.invoke('plugin:webview|webview_position'),
  };
  t.igual(medida.title, 'Kelvara', 'window: title');
  t.igual(medida.webviewSize, medida.innerSize, 'webview: webview_size llena la ventana');
  t.igual(medida.webviewPosition, { x: 0, y: 0 }, 'webview: webview_position');
  t.ok(medida.outerSize.width >= medida.innerSize.width && medida.outerSize.height >= medida.innerSize.height,
    'window: el marco no es menor que el área interior');

  // tray: admitted by the table, but the family does not exist.
  await t.rechaza(ipc.invoke('plugin:tray|new', {}), 'the tray command family is not available on this platform',
    'tray: familia no disponible');

  await ipc.invoke('carpeta_escribir', new TextEncoder().encode(JSON.stringify(medida)), {
    headers: { carpeta: encodeURIComponent(trabajo), nombre: 'ventana.json' },
  });
  t.cerrar = false;
}
