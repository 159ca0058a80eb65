#pragma once
// A tiny file system of its own (tmpfs of a few KiB, mounted on a temporary folder) for tests of
// what the program does when the disk fills up. Mounting needs root (CI runs the tests as root);
// where it is refused, ok() is false and the test skips. A read-only one stands for a disk that
// refuses every write.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>

namespace kv::test {

class SmallDisk {
public:
    explicit SmallDisk(int kibibytes, bool readOnly = false)
    {
        if (!m_dir.isValid())
            return;
        const QByteArray path = QFile::encodeName(m_dir.path());
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
        const unsigned long flags = MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        m_mounted = ::mount("tmpfs", path.constData(), "tmpfs", flags, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Writes a file of the folder whole; false when it did not fit.
    bool put(const QString& name, const QByteArray& bytes) const
    {
        QFile out(filePath(name));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
    }
    QByteArray contents(const QString& name) const
    {
        QFile in(filePath(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // The names in the folder, hidden ones included.
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace kv::test
