// The floor the window bench compares the program with: a bare Qt window
// holding one label, at the size the bench asks for (-geometry WxH+0+0).
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("A bare Qt window");
  label.setAlignment(Qt::AlignCenter);
  int w = 800, h = 600;
  for (int i = 1; i + 1 < argc; ++i)
    if (QString(argv[i]) == "--size") {
      const QStringList wh = QString(argv[i + 1]).split('x');
      if (wh.size() == 2) {
        w = wh[0].toInt();
        h = wh[1].toInt();
      }
    }
  label.setGeometry(0, 0, w, h);
  label.show();
  return app.exec();
}
