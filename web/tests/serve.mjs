// A static file server for the page's tests: the files of one folder on a free port of 127.0.0.1.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const Types = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
};

export function Serve(folder) {
  const server = http.createServer((request, response) => {
    const asked = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, asked === "/" ? "index.html" : path.normalize(asked).replace(/^(\.\.[/\\])+/, ""));
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {"Content-Type": Types[path.extname(file)] || "application/octet-stream"});
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}
